// The main dialog's definition files: opening, reloading with F5, and the
// deferred release of a replaced frame.
#include "diagnostics/KivMethod.h"
#include "testapp/dialog/TestKivUIDlg.h"

KIV_LOG_FILE(TestKivUI, "TestKivUIDlg");

void CTestKivUIDlg::OnOpenFile() {
  KIV_TRACE_NAMED(u"CTestKivUIDlg", u"CTestKivUIDlg::OnOpenFile");
  CFileDialog dlgFile(TRUE, u"xml", nullptr, OFN_READONLY | OFN_HIDEREADONLY, u"XML (*.xml)|*.xml||", this, 0, FALSE);
  if (dlgFile.DoModal() != IDOK) return;
  LoadFileQuietly(dlgFile.GetPathName());
}

void CTestKivUIDlg::LoadFileQuietly(const CString& sFilePath) {
  try {
    LoadFile(sFilePath);
  } catch (const Kiv::CKivException&) {
    // The record is written; the window stays as the failed load left it.
  }
}

void CTestKivUIDlg::LoadFile(const CString& sFilePath) {
  KIV_FUNCTION_NAMED(u"CTestKivUIDlg", u"CTestKivUIDlg::LoadFile");
  // Without a system object (start-up failed and the dialog is closing) there
  // is nothing to load with.
  KIV_ASSERT_MEMBER(m_pSystemObject);
  if (m_pWindowFramePanel) {
    m_pWindowFramePanel->SetWindow(nullptr, false, false);
    m_pWindowFramePanel.swap(m_pDelayDeleteWindowFramePanel);
    PostMessage(m_umsgDelayDeleteWindowFramePanel, 0, 0);
  }
  try {
    AttachFile(sFilePath);
  } catch (const Kiv::CKivException&) {
    // The detached frame's last picture would pass for a reload that worked:
    // show the bare window now rather than at the next chance repaint.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    throw;
  }
}

void CTestKivUIDlg::AttachFile(const CString& sFilePath) {
  KIV_FUNCTION_NAMED(u"CTestKivUIDlg", u"CTestKivUIDlg::LoadFile");
  KIV_ASSERT_HR(m_pSystemObject->CreateWindowFramePanel(sFilePath.GetString(), &m_pWindowFramePanel, nullptr),
                u"m_pSystemObject->CreateWindowFramePanel() failed.[0x%08X]");
  KIV_ASSERT_HR(m_pWindowFramePanel->SetWindow(m_hWnd, true, true),
                u"m_pWindowFramePanel->SetWindow() failed.[0x%08X]");
  m_dlgAnimationManager.Refresh(m_pWindowFramePanel);
  m_dlgStateManager.Refresh(m_pWindowFramePanel);
  m_dlgPanelManager.Refresh(m_pWindowFramePanel);
  Invalidate(TRUE);
  m_sFilePath = sFilePath;
}

LRESULT CTestKivUIDlg::OnDelayDeleteWindowFramePanel(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> pReleased;
  pReleased.swap(m_pDelayDeleteWindowFramePanel);
  pReleased.reset();
  return 0;
}

void CTestKivUIDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_F5 && !m_sFilePath.IsEmpty()) {
    // A copy: the load replaces the member only when it succeeds.
    const CString sFilePath = m_sFilePath;
    LoadFileQuietly(sFilePath);
  }
  CDialogEx::OnKeyDown(nChar, nRepCnt, nFlags);
}
