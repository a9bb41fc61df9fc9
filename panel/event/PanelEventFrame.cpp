/*
 * Fixes the id and route of each window frame event in its constructor, so a caller supplies only
 * the source and the payload. Timer events go to one panel, while the other three are broadcast.
 * Each Clone calls the constructor of its own class, which keeps the dynamic type and leaves the
 * copy unhandled; a payload field added later must be passed on there too.
 */
#include "panel/event/PanelEventFrame.h"

namespace Kiv::UX::UI::Panel {

CPanelEvent_AnimationCompleted::CPanelEvent_AnimationCompleted(IKivUIPanel* pSource, UINT nAnimationId)
    : CPanelEvent(PANEL_EVENT_ANIMATION_COMPLETED, PANEL_EVENT_ROUTE_BROADCAST, pSource),
      m_nAnimationId(nAnimationId) {}

CPanelEvent* CPanelEvent_AnimationCompleted::Clone() const {
  return new CPanelEvent_AnimationCompleted(m_pSource, m_nAnimationId);
}

CPanelEvent_Timer::CPanelEvent_Timer(IKivUIPanel* pSource, UINT nTimerId)
    : CPanelEvent(PANEL_EVENT_TIMER, PANEL_EVENT_ROUTE_SELF, pSource), m_nTimerId(nTimerId) {}

CPanelEvent* CPanelEvent_Timer::Clone() const { return new CPanelEvent_Timer(m_pSource, m_nTimerId); }

CPanelEvent_ActivateApp::CPanelEvent_ActivateApp(IKivUIPanel* pSource, bool bActivate)
    : CPanelEvent(PANEL_EVENT_ACTIVATE_APP, PANEL_EVENT_ROUTE_BROADCAST, pSource), m_bActivate(bActivate) {}

CPanelEvent* CPanelEvent_ActivateApp::Clone() const { return new CPanelEvent_ActivateApp(m_pSource, m_bActivate); }

CPanelEvent_Active::CPanelEvent_Active(IKivUIPanel* pSource, int nActiveState)
    : CPanelEvent(PANEL_EVENT_ACTIVE, PANEL_EVENT_ROUTE_BROADCAST, pSource), m_nActiveState(nActiveState) {}

CPanelEvent* CPanelEvent_Active::Clone() const { return new CPanelEvent_Active(m_pSource, m_nActiveState); }

}  // namespace Kiv::UX::UI::Panel
