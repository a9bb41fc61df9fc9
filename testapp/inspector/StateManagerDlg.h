#pragma once
// CStateManagerDlg: the modeless inspector that lists the global states of the shown definition, and changes one.

#include <memory>
#include <vector>

#include "layout/window/KivLayoutPanelContainerForWnd.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/KivUIPanelTypes.h"
#include "platform/Dlg.h"
#include "platform/controls/ListCtrl.h"
#include "testapp/inspector/InspectorResource.h"

class CStateManagerDlg : public CDialogEx {
 public:
  enum { IDD = IDD_STATE_MANAGER };

  CStateManagerDlg();

  // Rebuilds the dialog's contents for the frame; the frame must not be empty.
  void Refresh(const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& pWindowFramePanel);

  BOOL OnInitDialog() override;
  afx_msg void OnChange();

  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_listState;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> m_pWindowFramePanel;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemObject> m_pSystemObject;
  Kiv::UX::UI::Panel::GlobalStateValuesMap m_mapGlobalState;
  std::vector<CStringA> m_vecGlobalStateNames;
  std::shared_ptr<Kiv::UX::UI::Layout::CKivLayoutPanelContainerForWnd> m_pLayout;
};
