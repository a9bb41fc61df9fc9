// CPanelEvent_SliderPositionChanged: construction and copy.
#include "controls/IKivUISlider.h"

namespace Kiv::UX::UI::Panel {

// Builds the bubbling event that reports a slider's new position; Clone() allocates a separate
// event with the same source and position, which its receiver has to delete.
CPanelEvent_SliderPositionChanged::CPanelEvent_SliderPositionChanged(IKivUIPanel* pSource, int nPosition)
    : CPanelEvent(PANEL_EVENT_SLIDER_POSITION_CHANGED, PANEL_EVENT_ROUTE_BUBBLE, pSource), m_nPosition(nPosition) {}

CPanelEvent* CPanelEvent_SliderPositionChanged::Clone() const {
  return new CPanelEvent_SliderPositionChanged(m_pSource, m_nPosition);
}

}  // namespace Kiv::UX::UI::Panel
