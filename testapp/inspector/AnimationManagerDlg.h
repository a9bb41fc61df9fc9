#pragma once
// CAnimationManagerDlg: the modeless inspector that lists the animation scenarios of the shown definition, and starts
// one.

#include <memory>
#include <vector>

#include "layout/window/KivLayoutPanelContainerForWnd.h"
#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Dlg.h"
#include "platform/controls/ListCtrl.h"
#include "testapp/inspector/InspectorResource.h"

class CAnimationManagerDlg : public CDialogEx {
 public:
  enum { IDD = IDD_ANIMATION_MANAGER };

  CAnimationManagerDlg();

  // Rebuilds the dialog's contents for the frame; the frame must not be empty.
  void Refresh(const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& pWindowFramePanel);

  BOOL OnInitDialog() override;
  afx_msg void OnStart();

  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_listAnimation;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> m_pWindowFramePanel;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelAnimationManager> m_pAnimationManager;
  std::vector<CStringA> m_vecAnimationNames;
  std::shared_ptr<Kiv::UX::UI::Layout::CKivLayoutPanelContainerForWnd> m_pLayout;
};
