#pragma once
// The record of the button's pointer events (ButtonDown, ButtonUp and
// ButtonMouseMove): a bubbling event with the mouse position in the
// button's client coordinates.

#include "panel/event/PanelEvent.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

class CPanelEvent_ButtonMouseEvent : public CPanelEvent {
 public:
  CPanelEvent_ButtonMouseEvent(POINT pt, int nId, IKivUIPanel* pSource);
  CPanelEvent* Clone() const override;

  POINT m_pt;
};

}  // namespace Kiv::UX::UI::Panel
