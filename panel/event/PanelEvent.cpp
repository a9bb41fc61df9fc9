/*
 * Copies an event through its constructor, so the copy starts unhandled.
 */
#include "panel/event/PanelEvent.h"

namespace Kiv::UX::UI::Panel {

CPanelEvent* CPanelEvent::Clone() const { return new CPanelEvent(m_nId, m_nRoute, m_pSource); }

}  // namespace Kiv::UX::UI::Panel
