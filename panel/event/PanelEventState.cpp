/*
 * Builds the events that report changed states, visibility, enabling and key focus. Global state
 * and focus changes are broadcast through the tree; the other three go to a single panel. Each
 * Clone passes the stored payload back through the constructor, so id and route are set anew and
 * the copy starts unhandled.
 */
#include "panel/event/PanelEventState.h"

#include <utility>

namespace Kiv::UX::UI::Panel {

CPanelEvent_StateChanged::CPanelEvent_StateChanged(IKivUIPanel* pSource, const char* psState)
    : CPanelEvent(PANEL_EVENT_STATE_CHANGED, PANEL_EVENT_ROUTE_SELF, pSource), m_sState(psState) {}

CPanelEvent* CPanelEvent_StateChanged::Clone() const { return new CPanelEvent_StateChanged(m_pSource, m_sState); }

// Name and value are both plain strings, so swapping them compiles; the name comes first and the
// source last, unlike in CPanelEvent_StateChanged.
CPanelEvent_GlobalStateChanged::CPanelEvent_GlobalStateChanged(const char* psStateName, const char* psState,
                                                               IKivUIPanel* pSource)
    : CPanelEvent(PANEL_EVENT_GLOBAL_STATE_CHANGED, PANEL_EVENT_ROUTE_BROADCAST, pSource),
      m_sStateName(psStateName),
      m_sState(psState) {}

CPanelEvent* CPanelEvent_GlobalStateChanged::Clone() const {
  return new CPanelEvent_GlobalStateChanged(m_sStateName, m_sState, m_pSource);
}

// The values are stored as given, without a check that they differ; raising the event only on a
// real change is up to the caller.
CPanelEvent_VisibleChanged::CPanelEvent_VisibleChanged(IKivUIPanel* pSource, bool bOldValue, bool bNewValue)
    : CPanelEvent(PANEL_EVENT_VISIBLE_CHANGED, PANEL_EVENT_ROUTE_SELF, pSource),
      m_bOldValue(bOldValue),
      m_bNewValue(bNewValue) {}

CPanelEvent* CPanelEvent_VisibleChanged::Clone() const {
  return new CPanelEvent_VisibleChanged(m_pSource, m_bOldValue, m_bNewValue);
}

CPanelEvent_EnableChanged::CPanelEvent_EnableChanged(IKivUIPanel* pSource, bool bOldValue, bool bNewValue)
    : CPanelEvent(PANEL_EVENT_ENABLE_CHANGED, PANEL_EVENT_ROUTE_SELF, pSource),
      m_bOldValue(bOldValue),
      m_bNewValue(bNewValue) {}

CPanelEvent* CPanelEvent_EnableChanged::Clone() const {
  return new CPanelEvent_EnableChanged(m_pSource, m_bOldValue, m_bNewValue);
}

// The event shares ownership of both focus panels, so they stay alive as long as it or a clone
// does. The source is only a raw pointer and gets no such protection.
CPanelEvent_KeyFocusChanged::CPanelEvent_KeyFocusChanged(std::shared_ptr<IKivUIPanel> pOldFocusPanel,
                                                         std::shared_ptr<IKivUIPanel> pNewFocusPanel,
                                                         IKivUIPanel* pSource)
    : CPanelEvent(PANEL_EVENT_KEY_FOCUS_CHANGED, PANEL_EVENT_ROUTE_BROADCAST, pSource),
      m_pOldFocusPanel(std::move(pOldFocusPanel)),
      m_pNewFocusPanel(std::move(pNewFocusPanel)) {}

CPanelEvent* CPanelEvent_KeyFocusChanged::Clone() const {
  return new CPanelEvent_KeyFocusChanged(m_pOldFocusPanel, m_pNewFocusPanel, m_pSource);
}

}  // namespace Kiv::UX::UI::Panel
