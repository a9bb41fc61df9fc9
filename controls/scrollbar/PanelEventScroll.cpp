// CPanelEvent_ScrollPositionChanged: construction and copy.
#include "controls/IKivUIScrollBar.h"

namespace Kiv::UX::UI::Panel {

// Builds the bubbling event that reports a scroll bar's new position; Clone() allocates a separate
// event with the same source and position, which its receiver has to delete.
CPanelEvent_ScrollPositionChanged::CPanelEvent_ScrollPositionChanged(IKivUIPanel* pSource, int nPosition)
    : CPanelEvent(PANEL_EVENT_SCROLL_POSITION_CHANGED, PANEL_EVENT_ROUTE_BUBBLE, pSource), m_nPosition(nPosition) {}

CPanelEvent* CPanelEvent_ScrollPositionChanged::Clone() const {
  return new CPanelEvent_ScrollPositionChanged(m_pSource, m_nPosition);
}

}  // namespace Kiv::UX::UI::Panel
