// CKivUIWindowControlBindPanel: the frame's key focus and the bound
// window's system focus kept in step, and the window's messages.
#include <memory>

#include "controls/bind/KivUIWindowControlBindPanel.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Win.h"

// Keeps two notions of focus in step: the frame's key focus on this panel and the system focus of
// the bound window. Focus gained on either side is carried to the other, and m_bWindowFocus marks
// that this has been done, so the echo from the other side ends at once. CBindWindow receives the
// window's messages and calls the owner's OnWindow methods, while the frame calls OnKeyFocus and
// OnKillKeyFocus. Tab is taken from the window and turned into a move to the next or previous
// panel.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowControlBindPanel");

namespace Kiv::UX::UI::Panel {

namespace {

// The panel's window frame; throws after a record in the name of pszFunction
// when there is none.
std::shared_ptr<IKivUIWindowFramePanel> BoundPanelFrame(IKivUIPanel* pInner, const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
  // A successful call may still hand out no frame, so null is refused separately and callers can
  // use the result unchecked.
  KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
  return pWindowFrame;
}

}  // namespace

void CKivUIWindowControlBindPanel::OnKeyFocus() {
  KIV_METHOD(CKivUIWindowControlBindPanel, OnKeyFocus);
  try {
    CKivUIPanelT::OnKeyFocus();
    if (m_bWindowFocus) return;
    const std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame = BoundPanelFrame(m_pInner.get(), kivFunction_);
    (void)pWindowFrame->LockKeyForcus(weak_from_this().lock());
    // Set before SetFocus, which sends WM_SETFOCUS before it returns: OnWindowSetFocus then finds
    // the flag set and does not lock a second time.
    m_bWindowFocus = true;
    if (m_BindWindow.m_hWnd) ::SetFocus(m_BindWindow.m_hWnd);
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivUIWindowControlBindPanel::OnKillKeyFocus() {
  CKivUIPanelT::OnKillKeyFocus();
  // Lets the next OnKeyFocus or OnWindowSetFocus do its work again; while the flag stays set, both
  // return early.
  m_bWindowFocus = false;
}

void CKivUIWindowControlBindPanel::OnWindowSetFocus() {
  KIV_METHOD(CKivUIWindowControlBindPanel, OnSetFocus);
  try {
    if (m_bWindowFocus) return;
    const std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame = BoundPanelFrame(m_pInner.get(), kivFunction_);
    // Set first, so that the OnKeyFocus the lock may call leaves the system
    // focus where it is.
    m_bWindowFocus = true;
    (void)pWindowFrame->LockKeyForcus(weak_from_this().lock());
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivUIWindowControlBindPanel::OnWindowKillFocus() {
  KIV_METHOD(CKivUIWindowControlBindPanel, OnKillFocus);
  try {
    // Nothing to give back unless the panel took the focus. The flag is not cleared here but in
    // OnKillKeyFocus.
    if (!m_bWindowFocus) return;
    const std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame = BoundPanelFrame(m_pInner.get(), kivFunction_);
    (void)pWindowFrame->UnlockKeyFocus();
    KIV_ASSERT_HR(pWindowFrame->SetKeyFocus(nullptr), u"pWindowFrame->SetKeyFocus() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivUIWindowControlBindPanel::OnWindowTab() {
  KIV_METHOD(CKivUIWindowControlBindPanel, OnKeyDown);
  try {
    // The lock is released before the search, so that the focus can go to another panel. The
    // window's own focus is not touched here.
    const std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame = BoundPanelFrame(m_pInner.get(), kivFunction_);
    (void)pWindowFrame->UnlockKeyFocus();
    std::shared_ptr<IKivUIPanel> pNext;
    // A negative value means the high bit is set, so Shift is down and the search runs backwards.
    if (::GetKeyState(VK_SHIFT) < 0)
      KIV_ASSERT_HR(CKivUIPanelHelper::FindPrevKeyEventReceivablePanel(pWindowFrame.get(), this, &pNext),
                    u"CKivUIPanelHelper::FindPrevKeyEventReceivablePanel() failed.[0x%08X]");
    else
      KIV_ASSERT_HR(CKivUIPanelHelper::FindNextKeyEventReceivablePanel(pWindowFrame.get(), this, &pNext),
                    u"CKivUIPanelHelper::FindNextKeyEventReceivablePanel() failed.[0x%08X]");
    KIV_ASSERT_HR(pWindowFrame->SetKeyFocus(pNext), u"pWindowFrame->SetKeyFocus() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

// ---- the bound window's messages ---------------------------------------------

LRESULT CKivUIWindowControlBindPanel::CBindWindow::OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = TRUE;
  // The window's own handling runs first, and its result is kept in a local, so nothing of this
  // object is read after the owner's call.
  const LRESULT lResult = DefWindowProc(uMsg, wParam, lParam);
  m_pOwner->OnWindowSetFocus();
  return lResult;
}

LRESULT CKivUIWindowControlBindPanel::CBindWindow::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                                               BOOL& bHandled) {
  bHandled = TRUE;
  const LRESULT lResult = DefWindowProc(uMsg, wParam, lParam);
  m_pOwner->OnWindowKillFocus();
  return lResult;
}

// A dialog host then passes Tab, arrows, Return and characters on.
LRESULT CKivUIWindowControlBindPanel::CBindWindow::OnGetDlgCode(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  // Without a claim on Tab the dialog host would use it for its own navigation and OnKeyDown would
  // not see it.
  return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

LRESULT CKivUIWindowControlBindPanel::CBindWindow::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  // Other keys stay unhandled and go on to the window's normal processing.
  if (wParam != VK_TAB) {
    bHandled = FALSE;
    return 0;
  }
  bHandled = TRUE;
  m_pOwner->OnWindowTab();
  return 0;
}

// Left unhandled, so that the window implementation restores the previous
// procedure as the window dies.
LRESULT CKivUIWindowControlBindPanel::CBindWindow::OnNcDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  m_pOwner->OnWindowDestroyed();
  return 0;
}

}  // namespace Kiv::UX::UI::Panel
