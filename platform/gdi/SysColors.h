#pragma once
// The system colours, also in the brush form COLOR_xxx + 1 that FillRect
// and window classes accept in place of a brush handle.

#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {

// True when hbr is a system-colour value (COLOR_xxx + 1); its colour then.
bool SysColorOfBrushValue(HBRUSH hbr, COLORREF* pColor);

}  // namespace kiv::platform
