#pragma once
// Device contexts: memory DCs, object selection, saved states and the
// attributes that drawing and text use.

#include "platform/gdi/GdiTypes.h"

// A memory DC with the stock 1 x 1 bitmap, the white brush, the black pen
// and the system font selected. hdc may be NULL (the screen) or any DC.
HDC CreateCompatibleDC(HDC hdc);
// Memory DCs only (a DC of GetDC goes back with ReleaseDC).
BOOL DeleteDC(HDC hdc);

// Returns the object replaced, or for a region the clip complexity (as
// SelectClipRgn). A bitmap goes into memory DCs only and into one DC at a
// time: NULL when another DC holds it. NULL (HGDI_ERROR for regions) on error.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// OBJ_BITMAP, OBJ_BRUSH, OBJ_PEN or OBJ_FONT.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// Saves the selected objects, colours, background mode, viewport origin
// and clip; returns the save level (0 on failure).
int SaveDC(HDC hdc);
// Positive: back to that save level; negative: relative (-1 the latest).
BOOL RestoreDC(HDC hdc, int nSavedDC);

// Logical point (0, 0) lands on device point (x, y).
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt);
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);

// CLR_INVALID on failure.
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
// TRANSPARENT or OPAQUE; 0 on failure.
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// The screen's: BITSPIXEL 32, PLANES 1, LOGPIXELSX/Y the DPI, HORZRES and
// VERTRES its size (see Screen.h), TECHNOLOGY DT_RASDISPLAY; 0 otherwise.
int GetDeviceCaps(HDC hdc, int index);
