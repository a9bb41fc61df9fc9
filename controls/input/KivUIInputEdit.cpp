// CKivUIInput: an edit's start and end, the ways the edit box ends it, and
// the edit box following the input's place and visibility.
#include <memory>
#include <utility>

#include "controls/input/KivUIInput.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Win.h"
#include "platform/controls/ControlDefs.h"

// Runs one edit of the input, from gaining the key focus to storing the text. OnKeyFocus locks the
// focus in the window frame and lays a native edit box over the panel. The box's handlers for
// leaving it go through HandFocusTo, which unlocks the frame and moves the focus on.
// OnKillKeyFocus then commits the text, unless m_bCancel is set, and destroys the box. Until then
// NotifyEvent keeps the box in line with the panel; m_hEditWnd is null while there is no box.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIInput");

namespace Kiv::UX::UI::Panel {

namespace {

// U+25CF, the black circle, shown in place of each character of a password.
constexpr WCHAR kPasswordChar = 0x25CF;

}  // namespace

// Shifts the client rectangle by the panel's origin. The result places a WS_CHILD window, so it is
// read relative to the frame window's client area. A client rectangle of (2, 2, 98, 18) with the
// origin at (40, 10) gives (42, 12, 138, 28). A failed step throws, so callers need a try block.
void CKivUIInput::GetEditRect(RECT* prc) {
  KIV_FUNCTION(CKivUIInput, GetEditRect);
  const POINT ptOrigin = {0, 0};
  POINT ptScreen = {0, 0};
  KIV_ASSERT_HR(CKivUIPanelHelper::ClientToScreen(&ptOrigin, &ptScreen, weak_from_this().lock()),
                u"CKivUIPanelHelper::ClientToScreen() failed.[0x%08X]");
  RECT rc;
  KIV_ASSERT_HR(CKivUIPanelHelper::GetClientRect(this, &rc), u"CKivUIPanelHelper::GetClientRect() failed.[0x%08X]");
  OffsetRect(&rc, ptScreen.x, ptScreen.y);
  *prc = rc;
}

void CKivUIInput::OnKeyFocus() {
  KIV_METHOD(CKivUIInput, OnKeyFocus);
  try {
    CKivUIPanelT::OnKeyFocus();
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
    (void)pWindowFrame->LockKeyForcus(weak_from_this().lock());
    // The frame is locked from here on, so a failure has to give the lock back before it reaches
    // the outer handler.
    try {
      HFONT hFont = nullptr;
      KIV_ASSERT_HR(GetFont(&hFont), u"GetFont() failed.[0x%08X]");
      RECT rc;
      GetEditRect(&rc);
      KIV_ASSERT_MEMBER(m_pInputEditBox);
      DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
      if (m_bPassword) dwStyle |= ES_PASSWORD;
      if (m_bWantReturn) dwStyle |= ES_WANTRETURN;
      const HWND hEditWnd = CreateEditWindow(pWindowFrame->GetWindow(), rc, dwStyle);
      if (!hEditWnd) {
        KIV_SYSTEM_ERROR(u"CreateWindowExW() failed.[0x%08X]");
        KIV_THROW_EXCEPTION(E_FAIL, u"CreateWindowExW() failed.");
      }
      // Stored before the rest of the set-up, so that DestroyEditWindow in the handler below finds
      // the window if a later step throws.
      m_hEditWnd = hEditWnd;
      // Subclassed before it gets the focus, so that Tab, Escape and Return reach the box's own
      // handlers from the first key on.
      m_pInputEditBox->SubclassWindow(m_hEditWnd);
      ::SendMessageW(m_hEditWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
      ::SetWindowTextW(m_hEditWnd, m_pInner->GetText());
      ::SendMessageW(m_hEditWnd, EM_SETSEL, 0, -1);
      if (m_bPassword) ::SendMessageW(m_hEditWnd, EM_SETPASSWORDCHAR, kPasswordChar, 0);
      ::SetFocus(m_hEditWnd);
    } catch (...) {
      // Without an edit box nothing could ever end the edit: the lock goes
      // and the input stays idle with the key focus.
      DestroyEditWindow();
      (void)pWindowFrame->UnlockKeyFocus();
      throw;
    }
    // Set only once the box is up. Clearing m_bCancel keeps an Escape from an earlier edit from
    // discarding the text of this one.
    m_bEditing = true;
    m_bCancel = false;
    UpdateImage();
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

// Without a box, as after a failed OnKeyFocus, only the editing flag and the image change and the
// stored text stays as it was.
void CKivUIInput::OnKillKeyFocus() {
  CKivUIPanelT::OnKillKeyFocus();
  m_bEditing = false;
  if (m_hEditWnd) {
    if (!m_bCancel) {
      // An emptied box skips the read below and commits this empty string, so the user can clear
      // the text.
      CStringW sText;
      const int nLength = ::GetWindowTextLengthW(m_hEditWnd);
      if (nLength > 0) {
        // The size passed to GetWindowTextW includes the terminating null, its result does not.
        // For "abc" nLength is 3, the buffer takes 4 characters, nRead is 3 and the string ends up
        // with length 3.
        WCHAR* pBuffer = sText.GetBufferSetLength(nLength + 1);
        const int nRead = ::GetWindowTextW(m_hEditWnd, pBuffer, nLength + 1);
        sText.ReleaseBuffer(nRead > 0 ? nRead : 0);
      }
      (void)m_pInner->SetText(sText);
    }
    // Must follow the read above, since the typed text lives in the window until it is committed.
    DestroyEditWindow();
  }
  UpdateImage();
}

void CKivUIInput::DestroyEditWindow() {
  if (!m_hEditWnd) return;
  // The member is cleared before the window goes. DestroyWindow sends messages synchronously, and
  // a nested call then stops at the check above.
  const HWND hEditWnd = m_hEditWnd;
  m_hEditWnd = nullptr;
  // Detached first, so that a WM_KILLFOCUS sent during the destruction no longer reaches
  // OnKillFocus and starts ending the same edit again.
  if (m_pInputEditBox && m_pInputEditBox->m_hWnd) m_pInputEditBox->UnsubclassWindow(TRUE);
  m_sEditText.Empty();
  ::DestroyWindow(hEditWnd);
}

// Throws on failure; the callers' handlers catch it. A null pNext gives the focus up without
// naming a successor.
void CKivUIInput::HandFocusTo(std::shared_ptr<IKivUIPanel> pNext) {
  KIV_FUNCTION(CKivUIInput, HandFocusTo);
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
  // The unlock has to come before SetKeyFocus, because the frame refuses a focus change while the
  // lock is held.
  KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
  (void)pWindowFrame->UnlockKeyFocus();
  KIV_ASSERT_HR(pWindowFrame->SetKeyFocus(std::move(pNext)), u"pWindowFrame->SetKeyFocus() failed.[0x%08X]");
}

// Reached when the native window loses the focus by itself. m_bCancel is left alone, so the text
// is committed.
void CKivUIInput::OnEditBoxKillFocus() {
  KIV_METHOD(CKivUIInput, OnEditBoxKillFocus);
  try {
    HandFocusTo(nullptr);
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivUIInput::OnEditBoxNextFocus() {
  KIV_METHOD(CKivUIInput, OnEditBoxNextFocus);
  try {
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
    // The neighbour is looked up while the edit is still running: if the search fails, HandFocusTo
    // is not reached and both box and lock stay.
    std::shared_ptr<IKivUIPanel> pNext;
    KIV_ASSERT_HR(CKivUIPanelHelper::FindNextKeyEventReceivablePanel(pWindowFrame.get(), this, &pNext),
                  u"CKivUIPanelHelper::FindNextKeyEventReceivablePanel() failed.[0x%08X]");
    HandFocusTo(std::move(pNext));
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivUIInput::OnEditBoxPrevFocus() {
  KIV_METHOD(CKivUIInput, OnEditBoxPrevFocus);
  try {
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
    std::shared_ptr<IKivUIPanel> pPrev;
    KIV_ASSERT_HR(CKivUIPanelHelper::FindPrevKeyEventReceivablePanel(pWindowFrame.get(), this, &pPrev),
                  u"CKivUIPanelHelper::FindPrevKeyEventReceivablePanel() failed.[0x%08X]");
    HandFocusTo(std::move(pPrev));
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivUIInput::OnEditCancel() {
  KIV_METHOD(CKivUIInput, OnEditCancel);
  try {
    // Must be set before the hand-over, which is when OnKillKeyFocus reads it.
    m_bCancel = true;
    HandFocusTo(nullptr);
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

// Command comes after the commit, so that its receivers read the new text.
void CKivUIInput::OnEditReturn() {
  KIV_METHOD(CKivUIInput, OnEditReturn);
  try {
    // Handing over the focus runs other panels' code, which may drop its references to this input.
    // This one keeps it valid until Raise is done.
    const auto pKeepAlive = weak_from_this().lock();
    HandFocusTo(nullptr);
    Raise(PANEL_EVENT_COMMAND);
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivUIInput::OnEditReflectionCommand(WORD nCode) {
  KIV_METHOD(CKivUIInput, OnEditReflectionCommand);
  try {
    // The inner panel still holds the text from before the edit at this point, as SetText is
    // called only when the edit ends.
    if (nCode == EN_CHANGE) {
      KIV_TRACE_MESSAGE(u"EN_CHANGE");
      Raise(PANEL_EVENT_INPUT_TEXT_CHANGED);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

// Goes through NotifyEvent of this class, so a raised event takes the same path as one from
// outside. The event lives on the stack and is valid only during the call.
void CKivUIInput::Raise(int nId) {
  CPanelEvent event(nId, PANEL_EVENT_ROUTE_BUBBLE, this);
  (void)NotifyEvent(&event);
}

HRESULT CKivUIInput::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIInput, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    // Both cases need a live box; without one the event just passes on to the inner panel.
    if (m_hEditWnd && pEvent->m_nId == PANEL_EVENT_POSITION_OF_SCREEN_CHANGED) {
      RECT rc;
      GetEditRect(&rc);
      ::MoveWindow(m_hEditWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    } else if (m_hEditWnd && pEvent->m_nId == PANEL_EVENT_VISIBLE_OF_SCREEN_CHANGED) {
      bool bVisible = false;
      KIV_ASSERT_HR(CKivUIPanelHelper::IsVisibleOnScreen(this, &bVisible),
                    u"CKivUIPanelHelper::IsVisibleOnScreen() failed.[0x%08X]");
      // ShowWindow is called only on a real change. SW_SHOWNA shows the box without activating it.
      if (bVisible != (::IsWindowVisible(m_hEditWnd) != FALSE))
        ::ShowWindow(m_hEditWnd, bVisible ? SW_SHOWNA : SW_HIDE);
    }
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
