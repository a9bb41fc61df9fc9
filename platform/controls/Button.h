#pragma once
// The button control: push buttons (BN_CLICKED on a click, Space or
// BM_CLICK; BS_DEFPUSHBUTTON drawn and reported as the default), radio
// buttons and check boxes (BM_SETCHECK, BM_GETCHECK; the automatic kinds
// check themselves and clear the other radio buttons of their group) and
// group boxes.

#include "platform/base/Types.h"

namespace kiv::platform::controls {

bool RegisterButtonClass();

// The automatic radio buttons of hwnd's group: the siblings from the last
// WS_GROUP window at or before it up to the next WS_GROUP window.
void CheckInGroup(HWND hwnd);

}  // namespace kiv::platform::controls
