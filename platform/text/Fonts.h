#pragma once
// Creating logical fonts. GetObjectW (gdi) hands a font's LOGFONTW back and
// DeleteObject (gdi) destroys it; the stock fonts of GetStockObject resolve
// to the faces below.

#include "platform/base/Types.h"
#include "platform/text/LogFont.h"

// The font closest to the description among the installed faces. NULL with
// ERROR_INVALID_PARAMETER for a null description, ERROR_NOT_SUPPORTED when
// no installed face can render it.
HFONT CreateFontIndirectW(const LOGFONTW* lplf);

// Starts reading the system's font configuration on a thread of its own, for
// a caller that is about to create fonts after work of its own (a definition
// loader before it parses): the first font creation then waits only for what
// is left. Later calls do nothing.
void KivPrepareFonts();

namespace kiv::platform {
class CGdiFont;
}

namespace kiv::platform::text {

class FontObject;

// What a device context draws its text with: the selected font itself, the
// face a stock font stands for, or the system font when none is selected.
// Null only when no installed face can render anything.
FontObject* ResolveFont(CGdiFont* pSelected);

// The description a stock font stands for (DEFAULT_GUI_FONT: 9 points at 96
// dpi, sans, Japanese charset); false for indices that are no stock font.
bool StockFontLogFont(int nStockIndex, LOGFONTW* pLogFont);

// GetObjectW for a stock font: as FontObject::Describe with that
// description; 0 for indices that are no stock font.
int DescribeStockFont(int nStockIndex, int cb, void* pv);

}  // namespace kiv::platform::text
