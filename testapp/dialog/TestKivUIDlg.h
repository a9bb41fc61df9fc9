#pragma once
// CTestKivUIDlg: the main dialog. It owns the root panel system object and
// the three inspectors, shows a definition file as a window frame panel that
// takes over its window, reloads it with F5, and releases a replaced frame
// later, from a message it posts to itself.

#include <memory>

#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Dlg.h"
#include "testapp/app/StartupOptions.h"
#include "testapp/inspector/AnimationManagerDlg.h"
#include "testapp/inspector/PanelManagerDlg.h"
#include "testapp/inspector/StateManagerDlg.h"

class CTestKivUIDlg : public CDialogEx {
 public:
  enum { IDD = 102 };

  // The registered message that releases the replaced frame.
  static const UINT m_umsgDelayDeleteWindowFramePanel;

  explicit CTestKivUIDlg(CWnd* pParent = nullptr);
  ~CTestKivUIDlg() override;

  // What the command line asks for once the dialog is initialised.
  void SetStartupOptions(const kiv::testapp::SStartupOptions& options) { m_startup = options; }

  // Shows the definition file in the dialog; throws CKivException on failure,
  // after a record in the error log.
  void LoadFile(const CString& sFilePath);

  const CString& GetFilePath() const { return m_sFilePath; }
  const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& GetWindowFramePanel() const {
    return m_pWindowFramePanel;
  }
  const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& GetDelayDeleteWindowFramePanel() const {
    return m_pDelayDeleteWindowFramePanel;
  }
  // The inspector made from the dialog template, or null.
  const CWnd* GetInspector(UINT nIDTemplate) const {
    switch (nIDTemplate) {
      case CAnimationManagerDlg::IDD: return &m_dlgAnimationManager;
      case CStateManagerDlg::IDD: return &m_dlgStateManager;
      case CPanelManagerDlg::IDD: return &m_dlgPanelManager;
      default: return nullptr;
    }
  }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnOpenFile();
  afx_msg LRESULT OnDelayDeleteWindowFramePanel(WPARAM wParam, LPARAM lParam);
  afx_msg void OnExit();
  afx_msg void OnAbout();
  afx_msg void OnShowAnimationManager();
  afx_msg void OnShowStateManager();
  afx_msg void OnShowPanelManager();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

 private:
  void AddAboutMenuItem();
  void CreateSystemObject();
  void CreateInspectors();
  void RunStartupOptions();
  // LoadFile with its failure swallowed, as the commands do.
  void LoadFileQuietly(const CString& sFilePath);
  // The new frame made and attached; throws as LoadFile does.
  void AttachFile(const CString& sFilePath);
  void PaintIcon();

  HICON m_hIcon;
  CString m_sFilePath;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> m_pWindowFramePanel;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> m_pDelayDeleteWindowFramePanel;
  CAnimationManagerDlg m_dlgAnimationManager;
  CStateManagerDlg m_dlgStateManager;
  CPanelManagerDlg m_dlgPanelManager;
  kiv::testapp::SStartupOptions m_startup;
};
