// CKivUIPanel: the mouse, key and drop receivers. Each input becomes a panel
// event of route 0 from the outer object, delivered to the outer object.
#include "diagnostics/KivMethod.h"
#include "panel/core/KivUIPanel.h"
#include "panel/event/PanelEvents.h"

// Turns mouse and key input into events built on the stack and sent through Deliver. The outer
// object is the source of each event, so Deliver calls the control's NotifyEvent where there is
// one, and the handled flag travels back to the caller. Focus changes raise no event, and drops
// are refused.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

namespace {

// Delivers the event to its source and copies the handled flag back.
HRESULT Deliver(CPanelEvent& event, bool* pbHandled) {
  // The event lives in the caller's frame, so its address is valid only until this call returns.
  // The flag is copied even when delivery fails, and pbHandled may be null.
  const HRESULT hr = event.m_pSource->NotifyEvent(&event);
  if (pbHandled) *pbHandled = event.m_bHandled;
  return hr;
}

}  // namespace

// For receivers that carry no data and have no handled flag to report, hence the nullptr.
#define KIV_PANEL_PLAIN_RECEIVER(method, id)                \
  HRESULT CKivUIPanel::method() {                           \
    CPanelEvent event(id, PANEL_EVENT_ROUTE_SELF, Outer()); \
    return Deliver(event, nullptr);                         \
  }

KIV_PANEL_PLAIN_RECEIVER(OnMouseOver, PANEL_EVENT_MOUSE_OVER)
KIV_PANEL_PLAIN_RECEIVER(OnMouseOut, PANEL_EVENT_MOUSE_OUT)
KIV_PANEL_PLAIN_RECEIVER(OnMouseEnter, PANEL_EVENT_MOUSE_ENTER)
KIV_PANEL_PLAIN_RECEIVER(OnMouseLeave, PANEL_EVENT_MOUSE_LEAVE)

#undef KIV_PANEL_PLAIN_RECEIVER

HRESULT CKivUIPanel::OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  HRESULT hr = E_FAIL;
  KIV_FUNCTION(CKivUIPanel, OnMouseMove);
  try {
    // A null point throws before any event exists; KIV_CATCH ends the throw here and *pbHandled
    // stays unwritten. The button and wheel receivers work the same way.
    KIV_ASSERT_POINTER(pPoint);
    CPanelEvent_MouseMove event(Outer(), nFlags, *pPoint);
    hr = Deliver(event, pbHandled);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  HRESULT hr = E_FAIL;
  KIV_FUNCTION(CKivUIPanel, OnButtonDown);
  try {
    KIV_ASSERT_POINTER(pPoint);
    // Down and up share this event type and differ only in the id passed.
    CPanelEvent_MouseButton event(*pPoint, PANEL_EVENT_MOUSE_BUTTON_DOWN, nButton, nFlags, Outer());
    hr = Deliver(event, pbHandled);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  HRESULT hr = E_FAIL;
  KIV_FUNCTION(CKivUIPanel, OnButtonUp);
  try {
    KIV_ASSERT_POINTER(pPoint);
    CPanelEvent_MouseButton event(*pPoint, PANEL_EVENT_MOUSE_BUTTON_UP, nButton, nFlags, Outer());
    hr = Deliver(event, pbHandled);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) {
  HRESULT hr = E_FAIL;
  KIV_FUNCTION(CKivUIPanel, OnMouseWheel);
  try {
    KIV_ASSERT_POINTER(pPoint);
    CPanelEvent_MouseWheel event(*pPoint, nFlags, nDelta, Outer());
    hr = Deliver(event, pbHandled);
  }
  KIV_CATCH(hr)
  return hr;
}

// Empty bodies that CKivUIPanelT forwards to unless a control overrides them.
void CKivUIPanel::OnKeyFocus() {}

void CKivUIPanel::OnKillKeyFocus() {}

HRESULT CKivUIPanel::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  // No pointer is dereferenced to build a key event, so there is no check and no try block as in
  // the mouse receivers.
  CPanelEvent_KeyEvent event(PANEL_EVENT_KEY_DOWN, nChar, nRepCnt, nFlags, Outer());
  return Deliver(event, pbHandled);
}

HRESULT CKivUIPanel::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  CPanelEvent_KeyEvent event(PANEL_EVENT_KEY_UP, nChar, nRepCnt, nFlags, Outer());
  return Deliver(event, pbHandled);
}

// A plain panel refuses each drag: the flag is cleared and the effect is 0. Over and drop return 0
// too, so a control that takes drops has to replace all three answers.
DWORD CKivUIPanel::DropTarget_OnDragEnter(IDataObject*, DWORD, const POINT*, bool* pbAccepted) {
  if (pbAccepted) *pbAccepted = false;
  return 0;  // DROPEFFECT_NONE
}

DWORD CKivUIPanel::DropTarget_OnDragOver(DWORD, const POINT*) { return 0; }

void CKivUIPanel::DropTarget_OnDragLeave() {}

DWORD CKivUIPanel::DropTarget_OnDrop(IDataObject*, DWORD, const POINT*) { return 0; }

}  // namespace Kiv::UX::UI::Panel
