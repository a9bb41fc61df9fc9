#pragma once
// DrawTextW into a device context: the selected font (the system font when
// none is), the text colour, the background mode and colour, the viewport
// origin and the clip region. Writes into 16-, 24- and 32-bit bitmaps;
// alpha bytes of 32-bit pixels written become 0.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/text/DrawTextFlags.h"

// nCount -1: the text ends at its terminator. Returns the height of the
// text (for DT_VCENTER and DT_BOTTOM lines, how far below lprc->top the text
// ends); with DT_CALCRECT sets lprc->right and lprc->bottom and draws
// nothing. 0 with ERROR_INVALID_HANDLE for a bad DC, ERROR_INVALID_PARAMETER
// for a null rectangle, a null text with a count, or a count below -1.
int DrawTextW(HDC hdc, LPCWSTR lpchText, int nCount, LPRECT lprc, UINT format);
