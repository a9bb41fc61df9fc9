#pragma once
// Drawing and measuring helpers that the native controls share: system
// colour fills and frames, the sunken edge of fields, focus rectangles and
// one-line text in a control's font.

#include <string_view>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform::controls {

// The font a control draws with: its WM_SETFONT font, else DEFAULT_GUI_FONT.
HFONT ControlFont(HFONT hFont);

void FillSys(HDC hdc, const RECT& rc, int nColor);
// A one-pixel frame along the inside of rc in a system colour.
void FrameSys(HDC hdc, const RECT& rc, int nColor);
// The two-pixel sunken edge of an edit field; rc shrinks to what is inside.
void SunkenEdge(HDC hdc, RECT& rc);
// A dotted one-pixel frame, every other pixel in the text colour.
void FocusFrame(HDC hdc, const RECT& rc);

// The extent of one line of text in the font (no prefix processing).
SIZE MeasureLine(HFONT hFont, std::u16string_view sText);
// One line of text clipped to rc, in the colour given, with DrawTextW flags
// (DT_SINGLELINE and DT_NOPREFIX unless bPrefix).
void DrawLine(HDC hdc, HFONT hFont, std::u16string_view sText, RECT rc, COLORREF cr, UINT nFormat);

// The bounds of a control's client area (its whole window: the controls draw
// their own borders).
RECT ClientBounds(HWND hwnd);

}  // namespace kiv::platform::controls
