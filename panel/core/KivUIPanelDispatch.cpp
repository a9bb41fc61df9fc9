// CKivUIPanel: event delivery and event callbacks.
#include <algorithm>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIEventCallback.h"
#include "panel/core/KivUIPanel.h"
#include "panel/event/PanelEvents.h"

// Takes an event through the panel tree. A state change is applied to the panel itself first, then
// the registered callbacks see the event, and the route decides whether it goes on to the parent
// or to the children. The same event object travels the whole way, and a callback that sets its
// handled flag ends the delivery. The callbacks are held by shared pointers in order of
// registration, and that is the order in which they are asked.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanel::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIPanel, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    // A state change is applied before anything else sees the event; a
    // state without properties does not stop it.
    if (pEvent->m_nId == PANEL_EVENT_STATE_CHANGED) {
      // The id alone does not prove the type: an event of another class with this id gives a null
      // cast and fails here, before a callback sees it.
      auto* pChangeState = dynamic_cast<CPanelEvent_StateChanged*>(pEvent);
      KIV_ASSERT(pChangeState, E_UNEXPECTED, u"pChangeState is null.");
      OnStateChange(pChangeState->m_sState);
    } else if (pEvent->m_nId == PANEL_EVENT_GLOBAL_STATE_CHANGED) {
      auto* pChangeState = dynamic_cast<CPanelEvent_GlobalStateChanged*>(pEvent);
      KIV_ASSERT(pChangeState, E_UNEXPECTED, u"pChangeState is null.");
      OnGlobalStateChange(pChangeState->m_sStateName, pChangeState->m_sState);
    }

    // Over a copy: a callback may register or unregister callbacks.
    const auto callbacks = m_EventCallbacks;
    for (const auto& pCallback : callbacks) {
      KIV_WARNING_HR(pCallback->OnUIEvent(pEvent), u"(*it)->OnUIEvent() failed.[0x%08X]");
      if (pEvent->m_bHandled) break;
    }
    if (pEvent->m_bHandled) return hr = S_OK;

    if (pEvent->m_nRoute == PANEL_EVENT_ROUTE_BUBBLE) {
      // Each call climbs one level, and bubbling ends at the panel that has no parent.
      if (const auto pParent = LockParent())
        KIV_WARNING_HR(pParent->NotifyEvent(pEvent), u"pParent->NotifyEvent() failed.[0x%08X]");
    } else if (pEvent->m_nRoute == PANEL_EVENT_ROUTE_BROADCAST) {
      for (const auto& pChild : ChildSnapshot()) {
        KIV_WARNING_HR(pChild->NotifyEvent(pEvent), u"(*it)->NotifyEvent() failed.[0x%08X]");
        if (pEvent->m_bHandled) break;
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::RegisterEventCallback(std::shared_ptr<IKivUIEventCallback> pCallback) {
  KIV_METHOD(CKivUIPanel, RegisterEventCallback);
  try {
    KIV_ASSERT_POINTER(pCallback);
    // Held once: registering again moves the callback to the end.
    UnregisterEventCallback(pCallback.get());
    m_EventCallbacks.push_back(std::move(pCallback));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::UnregisterEventCallback(IKivUIEventCallback* pCallback) {
  KIV_METHOD(CKivUIPanel, UnregisterEventCallback);
  const auto it = std::find_if(m_EventCallbacks.begin(), m_EventCallbacks.end(),
                               [pCallback](const auto& p) { return p.get() == pCallback; });
  // An unknown pointer is no failure, which lets RegisterEventCallback call this for a first
  // registration too.
  if (it != m_EventCallbacks.end()) m_EventCallbacks.erase(it);
  hr = S_OK;
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
