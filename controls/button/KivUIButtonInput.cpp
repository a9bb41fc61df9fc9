// CKivUIButton: the mouse and key receivers and the events they raise.
#include <memory>

#include "controls/button/KivUIButton.h"
#include "controls/button/PanelEventButton.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"

// Turns mouse and key input into the flags m_bHot, m_bPressed and m_bKeyFocus and into bubbling
// events. The mouse over, out, down and up receivers call the base class, change their flags,
// refresh the state image and raise their event last, so that handlers meet the new state. A left
// press captures the mouse, and its release raises Command only while the button is hot. Space and
// Return raise the same Command on key-down.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIButton");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kLeftButton = 1;
constexpr UINT kSpace = 32;
constexpr UINT kReturn = 13;

}  // namespace

// Every event of the button bubbles from the button itself.
void CKivUIButton::Raise(int nId) {
  // The event lives on the stack, so a handler must not keep its address. It passes through the
  // button's own NotifyEvent first, and the result is dropped: a failing handler does not stop the
  // receiver.
  CPanelEvent event(nId, PANEL_EVENT_ROUTE_BUBBLE, this);
  NotifyEvent(&event);
}

void CKivUIButton::RaiseMouse(int nId, const POINT& pt) {
  CPanelEvent_ButtonMouseEvent event(pt, nId, this);
  NotifyEvent(&event);
}

HRESULT CKivUIButton::OnMouseOver() {
  KIV_METHOD(CKivUIButton, OnMouseOver);
  try {
    CKivUIPanelT::OnMouseOver();
    // A disabled button does not become hot and raises no event.
    if (IsEnable()) {
      m_bHot = true;
      UpdateButtonState(false);
      Invalidate();
      Raise(PANEL_EVENT_BUTTON_MOUSE_OVER);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The press survives leaving: coming back while held shows Down again.
HRESULT CKivUIButton::OnMouseOut() {
  KIV_METHOD(CKivUIButton, OnMouseOut);
  try {
    CKivUIPanelT::OnMouseOut();
    // Tests the flag and not IsEnable, so a button disabled under the pointer still loses its hot
    // mark.
    if (m_bHot) {
      m_bHot = false;
      UpdateButtonState(false);
      Invalidate();
      Raise(PANEL_EVENT_BUTTON_MOUSE_OUT);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIButton, OnMouseMove);
  try {
    KIV_ASSERT_POINTER(pPoint);
    CKivUIPanelT::OnMouseMove(nFlags, pPoint, pbHandled);
    RaiseMouse(PANEL_EVENT_BUTTON_MOUSE_MOVE, *pPoint);
    // Every move over the button counts as handled, whatever the base class answered.
    if (pbHandled) *pbHandled = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIButton, OnButtonDown);
  try {
    KIV_ASSERT_POINTER(pPoint);
    CKivUIPanelT::OnButtonDown(nButton, nFlags, pPoint, pbHandled);
    // A second press before the release is ignored.
    if (nButton == kLeftButton && IsEnable() && !m_bPressed) {
      // Hot is set as well, since OnMouseOver skips a disabled button: one enabled under a resting
      // pointer may get its press while not hot.
      m_bHot = m_bPressed = true;
      std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
      KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
      // With the capture the release reaches the button even outside it; otherwise m_bPressed
      // would stay set and block the next press.
      pWindowFrame->SetMouseCapture(weak_from_this().lock());
      UpdateButtonState(false);
      Invalidate();
      RaiseMouse(PANEL_EVENT_BUTTON_DOWN, *pPoint);
      if (pbHandled) *pbHandled = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIButton, OnButtonUp);
  try {
    KIV_ASSERT_POINTER(pPoint);
    CKivUIPanelT::OnButtonUp(nButton, nFlags, pPoint, pbHandled);
    // Whether the button is enabled is not asked, so a press always ends and gives the capture
    // back.
    if (nButton == kLeftButton && m_bPressed) {
      m_bPressed = false;
      // A Command handler may release the button's last owner.
      const auto pKeepAlive = weak_from_this().lock();
      std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
      KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
      pWindowFrame->ReleaseMouseCapture();
      UpdateButtonState(false);
      Invalidate();
      RaiseMouse(PANEL_EVENT_BUTTON_UP, *pPoint);
      // OnMouseOut has cleared the flag if the pointer left, so a release outside raises no
      // Command.
      if (m_bHot) {
        // Failing to take the key focus is only a warning; the Command still follows.
        if (IsInputable())
          KIV_WARNING_HR(pWindowFrame->SetKeyFocus(pKeepAlive), u"pWindowFrame->SetKeyFocus() failed.[0x%08X]");
        Raise(PANEL_EVENT_COMMAND);
      }
      if (pbHandled) *pbHandled = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIButton::OnKeyFocus() {
  CKivUIPanelT::OnKeyFocus();
  m_bKeyFocus = true;
  Invalidate();
}

void CKivUIButton::OnKillKeyFocus() {
  CKivUIPanelT::OnKillKeyFocus();
  m_bKeyFocus = false;
  Invalidate();
}

// Every key-down message, auto-repeats included, may raise one Command.
HRESULT CKivUIButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  KIV_METHOD(CKivUIButton, OnKeyDown);
  try {
    KIV_TRACE_MESSAGE(u"[0x%08X] OnKeyDown: %08X, %08X, %08X\r\n", this, nChar, nRepCnt, nFlags);
    // A local takes the base class's answer because pbHandled may be null. Return (13) raises
    // Command if this stays false, and nothing if the base class has used the key.
    bool bHandled = false;
    CKivUIPanelT::OnKeyDown(nChar, nRepCnt, nFlags, &bHandled);
    if (!bHandled && (nChar == kSpace || nChar == kReturn)) {
      bHandled = true;
      Raise(PANEL_EVENT_COMMAND);
    }
    if (pbHandled) *pbHandled = bHandled;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  KIV_METHOD(CKivUIButton, OnKeyUp);
  try {
    KIV_TRACE_MESSAGE(u"[0x%08X] OnKeyUp: %08X, %08X, %08X\r\n", this, nChar, nRepCnt, nFlags);
    hr = CKivUIPanelT::OnKeyUp(nChar, nRepCnt, nFlags, pbHandled);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
