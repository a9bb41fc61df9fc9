// CKivUIMenuBar: the events of the root items and of the frame, and the
// mouse over the bar. The bar passes no event on and raises no mouse event.
#include "controls/menubar/KivUIMenuBar.h"
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"

// Decides when the bar's popup opens, switches or closes, and leaves the work to ShowMenuByIndex.
// Events of the root items arrive in NotifyEvent and raw mouse input in the mouse handlers; both
// test m_pMenuPanelWindow to learn whether a popup is open. Hovering moves an open popup to
// another root item but does not open the first one, which takes a command or a button release.
// Losing application activation, or an activation by click, closes what is open.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIMenuBar");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIMenuBar::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIMenuBar, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    switch (pEvent->m_nId) {
      case PANEL_EVENT_COMMAND:
        // A command while a popup is open closes it, whichever panel sent it. With none open, a
        // source that is not a root item is ignored.
        if (m_pMenuPanelWindow)
          (void)ShowMenuByIndex(-1);
        else if (const int nIndex = IndexOfPanel(pEvent->m_pSource); nIndex >= 0)
          (void)ShowMenuByIndex(nIndex);
        break;
      case PANEL_EVENT_BUTTON_MOUSE_OVER:
        if (const int nIndex = IndexOfPanel(pEvent->m_pSource); m_pMenuPanelWindow && nIndex >= 0)
          (void)ShowMenuByIndex(nIndex);
        break;
      case PANEL_EVENT_ACTIVATE_APP: {
        const auto* pActivateApp = dynamic_cast<CPanelEvent_ActivateApp*>(pEvent);
        if (pActivateApp && !pActivateApp->m_bActivate)
          KIV_ASSERT(SUCCEEDED(hr = ShowMenuByIndex(-1)), hr, u"ShowMenuByIndex( %d ) failed.[0x%08X]", -1, hr);
        break;
      }
      case PANEL_EVENT_ACTIVE: {
        const auto* pActive = dynamic_cast<CPanelEvent_Active*>(pEvent);
        if (pActive && pActive->m_nActiveState == CPanelEvent_Active::ACTIVE_STATE_CLICK_ACTIVE)
          KIV_ASSERT(SUCCEEDED(hr = ShowMenuByIndex(-1)), hr, u"ShowMenuByIndex( %d ) failed.[0x%08X]", -1, hr);
        break;
      }
      default: break;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMenuBar::OnMouseOver() { return S_OK; }

HRESULT CKivUIMenuBar::OnMouseOut() {
  KIV_METHOD(CKivUIMenuBar, OnMouseOut);
  // Forgets the last item, so that coming back over the same one counts as a change and repaints.
  m_nLastMouseIndex = -1;
  (void)Invalidate();
  return hr = S_OK;
}

HRESULT CKivUIMenuBar::OnMouseMove(UINT, const POINT* pPoint, bool*) {
  KIV_METHOD(CKivUIMenuBar, OnMouseMove);
  try {
    KIV_ASSERT_POINTER(pPoint);
    const int nIndex = GetMenuIndexByMousePosition(pPoint);
    if (nIndex != m_nLastMouseIndex) (void)Invalidate();
    m_nLastMouseIndex = nIndex;
    // The test against m_nMenuIndex keeps moves inside the open item from closing and rebuilding
    // its popup. With popup 1 open, moving to item 2 calls ShowMenuByIndex(2), while a point on no
    // item gives -1 and leaves popup 1 open.
    if (m_pMenuPanelWindow && nIndex >= 0 && nIndex != m_nMenuIndex) {
      hr = ShowMenuByIndex(nIndex);
      KIV_ASSERT(SUCCEEDED(hr), hr, u"ShowMenuByIndex( %d ) failed.[0x%08X]", nIndex, hr);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return S_OK;  // a failure is recorded only
}

// Claims the press; the popup opens on the release, in OnButtonUp.
HRESULT CKivUIMenuBar::OnButtonDown(UINT, UINT, const POINT*, bool* pbHandled) {
  if (pbHandled) *pbHandled = true;
  return S_OK;
}

HRESULT CKivUIMenuBar::OnButtonUp(UINT, UINT, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIMenuBar, OnButtonUp);
  try {
    KIV_ASSERT_POINTER(pPoint);
    const int nIndex = GetMenuIndexByMousePosition(pPoint);
    if (nIndex >= 0) {
      hr = ShowMenuByIndex(nIndex);
      KIV_ASSERT(SUCCEEDED(hr), hr, u"ShowMenuByIndex( %d ) failed.[0x%08X]", nIndex, hr);
    }
    if (pbHandled) *pbHandled = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return S_OK;  // a failure is recorded only, the message left unhandled
}

}  // namespace Kiv::UX::UI::Panel
