#pragma once
// The tooltip control: tools added with TTM_ADDTOOLW, a tracking tip shown
// with TTM_TRACKACTIVATE at the screen point of TTM_TRACKPOSITION. It never
// takes the focus or the activation, and the pointer passes through it.

#include "platform/controls/CommCtrl.h"

namespace kiv::platform::controls {

bool RegisterToolTipClass();

}  // namespace kiv::platform::controls
