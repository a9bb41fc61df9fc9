#pragma once
// Rectangular regions and the clip region of a DC. A DC's clip is held in
// device coordinates (the viewport origin does not move it) and always as
// its own copy: selecting a region never ties the region to the DC.

#include "platform/gdi/GdiTypes.h"

// The coordinates are ordered; a rectangle without area gives an empty
// region (NULLREGION).
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN CreateRectRgnIndirect(const RECT* lprect);
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
// NULLREGION or SIMPLEREGION with the bounding rectangle; ERROR for a bad handle.
int GetRgnBox(HRGN hrgn, LPRECT lprc);

// Copies the region as the DC's clip; NULL removes the clip. The result is
// the complexity of what can be drawn on afterwards (the clip within the
// DC's pixels): NULLREGION, SIMPLEREGION, COMPLEXREGION (a paint DC over
// an update region of several pieces), or ERROR.
int SelectClipRgn(HDC hdc, HRGN hrgn);
// The bounding box of the drawable area (clip within the DC's pixels) in
// logical coordinates, and its complexity.
int GetClipBox(HDC hdc, LPRECT lprect);
// Narrows the clip to the rectangle given in logical coordinates.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
