#pragma once
// Drawing and measuring helpers that the native controls share: system
// colour fills and frames and one-line text in a control's font (from
// platform/text, which the menus draw with too), the sunken edge of fields
// and focus rectangles.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/text/SysDraw.h"

namespace kiv::platform::controls {

using text::ControlFont;
using text::DrawLine;
using text::FillSys;
using text::FrameSys;
using text::MeasureLine;

// The two-pixel sunken edge of an edit field; rc shrinks to what is inside.
void SunkenEdge(HDC hdc, RECT& rc);
// A dotted one-pixel frame, every other pixel in the text colour.
void FocusFrame(HDC hdc, const RECT& rc);

// The bounds of a control's client area (its whole window: the controls draw
// their own borders).
RECT ClientBounds(HWND hwnd);

}  // namespace kiv::platform::controls
