#pragma once
// What the window-bound container and item do alike with their window: move
// it to a rectangle within the item's limits, and read whether it is shown.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

// The width and height clamped to the limits, the minimum winning, left and
// top kept; the window is moved there. A failed move is recorded in the name
// of pszFunction and the rectangle is returned all the same.
RECT MoveWindowWithinLimits(HWND hWnd, const RECT& rc, const SIZE& szMin, const SIZE& szMax, const WCHAR* pszFunction);

// The window's own WS_VISIBLE, not whether its parents are shown.
bool IsWindowStyleVisible(HWND hWnd);

}  // namespace Kiv::UX::UI::Layout
