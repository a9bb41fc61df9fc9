#pragma once
// CKivUIStateProperties: the property set a state event selects for a
// control with keys of its own (the label, the button), which the control
// then applies before its inner panel applies the base keys.

#include "panel/IKivUIPanel.h"
#include "panel/KivUIPanelTypes.h"
#include "panel/event/PanelEvent.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIStateProperties {
 public:
  CKivUIStateProperties() = delete;

  // S_OK with pPanel's set for the new state of a state or global-state
  // change; S_FALSE for any other event and for a state without a set,
  // whose miss has its own record.
  static HRESULT Find(IKivUIPanel* pPanel, const CPanelEvent* pEvent, PropertyMap* pProperties);
};

}  // namespace Kiv::UX::UI::Panel
