// CKivUIStateProperties: looking up the set of a state event's new state.
#include "controls/label/KivUIStateProperties.h"

#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"

// Turns an event into a property lookup on the panel. The event id picks the concrete event type
// to cast to, that type's fields pick the lookup, and every lookup result ends up as S_OK or
// S_FALSE.
KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIStateProperties::Find(IKivUIPanel* pPanel, const CPanelEvent* pEvent, PropertyMap* pProperties) {
  KIV_METHOD(CKivUIStateProperties, Find);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(pEvent);
    KIV_ASSERT_POINTER(pProperties);
    HRESULT hrFound = E_FAIL;  // no state event
    if (pEvent->m_nId == PANEL_EVENT_STATE_CHANGED) {
      const auto* pChangeState = dynamic_cast<const CPanelEvent_StateChanged*>(pEvent);
      KIV_ASSERT(pChangeState, E_UNEXPECTED, u"pChangeState is null.");
      hrFound = pPanel->GetStateProperties(pChangeState->m_sState, pProperties);
    } else if (pEvent->m_nId == PANEL_EVENT_GLOBAL_STATE_CHANGED) {
      const auto* pChangeState = dynamic_cast<const CPanelEvent_GlobalStateChanged*>(pEvent);
      KIV_ASSERT(pChangeState, E_UNEXPECTED, u"pChangeState is null.");
      hrFound = pPanel->GetGlobalStateProperties(pChangeState->m_sStateName, pChangeState->m_sState, pProperties);
    }
    // Any failed lookup, the E_FAIL preset included, becomes S_FALSE, which still passes
    // SUCCEEDED; a caller must compare with S_OK to know that a set was found.
    hr = SUCCEEDED(hrFound) ? S_OK : S_FALSE;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
