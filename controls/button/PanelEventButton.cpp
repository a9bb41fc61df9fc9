// CPanelEvent_ButtonMouseEvent: construction and copy.
#include "controls/button/PanelEventButton.h"

namespace Kiv::UX::UI::Panel {

// Builds a bubbling event around a mouse position; Clone returns a separate heap object with the
// same values, owned by the caller.
CPanelEvent_ButtonMouseEvent::CPanelEvent_ButtonMouseEvent(POINT pt, int nId, IKivUIPanel* pSource)
    : CPanelEvent(nId, PANEL_EVENT_ROUTE_BUBBLE, pSource), m_pt(pt) {}

CPanelEvent* CPanelEvent_ButtonMouseEvent::Clone() const {
  return new CPanelEvent_ButtonMouseEvent(m_pt, m_nId, m_pSource);
}

}  // namespace Kiv::UX::UI::Panel
