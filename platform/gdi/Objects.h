#pragma once
// Graphics objects: DIB sections, brushes, pens, stock objects, system
// colours, and the functions common to every object.

#include "platform/gdi/GdiTypes.h"

// A DIB section of 16 (5-6-5, with BI_RGB too), 24 or 32 bits (1, 4 and 8
// bits are allocated but cannot be drawn on). Only DIB_RGB_COLORS and no
// file mapping; hdc is not used. The pixels are zero-filled, rows padded to
// 4 bytes. NULL with ERROR_INVALID_PARAMETER for a bad header (biSize under
// 40, planes not 1, width <= 0, height 0, other depths, compressions or
// masks) or a stride or size beyond 32 bits; ERROR_NOT_ENOUGH_MEMORY for
// images over 2 GiB or when memory runs out.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset);

HBRUSH CreateSolidBrush(COLORREF color);
// Styles PS_SOLID to PS_INSIDEFRAME; pens are held for selection only.
HPEN CreatePen(int iStyle, int cWidth, COLORREF color);

// Stock objects are never destroyed: DeleteObject on them succeeds and does
// nothing. The stock fonts are plain font objects that the text module
// resolves to its default faces.
HGDIOBJ GetStockObject(int i);

// The classic system colours; 0 for an index out of range.
DWORD GetSysColor(int nIndex);
// A stock brush of the system colour; NULL for an index out of range.
HBRUSH GetSysColorBrush(int nIndex);

// FALSE with ERROR_INVALID_HANDLE for a handle that is no graphics object;
// FALSE (the object kept) while the object is selected into a device
// context, in its current or a saved state.
BOOL DeleteObject(HGDIOBJ ho);
// BITMAP (or DIBSECTION for a DIB section when the buffer holds one),
// LOGBRUSH, LOGPEN; fonts describe themselves. With pv null the size needed.
int GetObjectW(HANDLE h, int c, LPVOID pv);
// OBJ_xxx of a graphics object or DC (OBJ_MEMDC for memory DCs); 0 otherwise.
DWORD GetObjectType(HGDIOBJ h);
