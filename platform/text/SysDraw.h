#pragma once
// Drawing in the system colours and a window's font, shared by the menus
// and the native controls.

#include <string_view>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform::text {

// The font a control draws with: its WM_SETFONT font, else DEFAULT_GUI_FONT.
HFONT ControlFont(HFONT hFont);

void FillSys(HDC hdc, const RECT& rc, int nColor);
// A one-pixel frame along the inside of rc in a system colour.
void FrameSys(HDC hdc, const RECT& rc, int nColor);

// The extent of one line of text in the font (no prefix processing).
SIZE MeasureLine(HFONT hFont, std::u16string_view sText);
// One line of text clipped to rc, in the colour given, with DrawTextW flags
// (DT_SINGLELINE added).
void DrawLine(HDC hdc, HFONT hFont, std::u16string_view sText, RECT rc, COLORREF cr, UINT nFormat);

}  // namespace kiv::platform::text
