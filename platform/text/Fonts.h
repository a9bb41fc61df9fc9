#pragma once
// Creating logical fonts. GetObjectW (gdi) hands a font's LOGFONTW back and
// DeleteObject (gdi) destroys it; the stock fonts of GetStockObject resolve
// to the faces below.

#include "platform/base/Types.h"
#include "platform/text/LogFont.h"

// A logical font of the description; the installed face closest to it is
// picked when the font is first drawn with (no installed face: DrawTextW
// fails with ERROR_NOT_SUPPORTED). NULL with ERROR_INVALID_PARAMETER for a
// null description.
HFONT CreateFontIndirectW(const LOGFONTW* lplf);

namespace kiv::platform {
class CGdiFont;
}

namespace kiv::platform::text {

class FontObject;

// Reads the system's font configuration, for the platform's start-up, so
// that the first text drawn does not wait for it. Later calls do nothing.
void ReadFonts();

// What a device context draws its text with, matched: the selected font
// itself, the face a stock font stands for, or the system font when none is
// selected. Null when no installed face can render it.
FontObject* ResolveFont(CGdiFont* pSelected);

// The description a stock font stands for (DEFAULT_GUI_FONT: 9 points at 96
// dpi, sans, Japanese charset); false for indices that are no stock font.
bool StockFontLogFont(int nStockIndex, LOGFONTW* pLogFont);

// GetObjectW for a stock font: as FontObject::Describe with that
// description; 0 for indices that are no stock font.
int DescribeStockFont(int nStockIndex, int cb, void* pv);

}  // namespace kiv::platform::text
