#pragma once
// Drawing on a DC. Coordinates are logical (moved by the viewport origin);
// what lands outside the DC's clip or pixels is not drawn. Every pixel
// written into a 32-bit bitmap or surface gets alpha 0. DCs without pixels
// (the screen) accept drawing and discard it.

#include "platform/gdi/GdiTypes.h"

// SRCCOPY and NOTSRCCOPY (ERROR_NOT_SUPPORTED otherwise) between DCs of 16,
// 24 and 32 bits; the source is read within its pixels only (its clip does
// not apply), the inversion of NOTSRCCOPY happens in the destination's
// format. Overlapping copies within one bitmap are safe.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);

// A solid or null brush, or a system colour as COLOR_xxx + 1. Right and
// bottom edges excluded.
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);

// The colour actually set (5-6-5 at 16 bits), or (COLORREF)-1 outside the
// clip or on error.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip, on error, or on a DC without pixels.
COLORREF GetPixel(HDC hdc, int x, int y);

// Drawing is never batched: nothing to flush.
BOOL GdiFlush();
