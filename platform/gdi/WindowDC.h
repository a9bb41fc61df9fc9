#pragma once
// The desktop window and the DCs of windows. The desktop and NULL give a
// screen DC that works without any display; every other window is served
// by the windowing module through IWindowDCProvider (Surface.h).

#include "platform/gdi/GdiTypes.h"

HWND GetDesktopWindow();
// The client area of hWnd; NULL or the desktop: the screen.
HDC GetDC(HWND hWnd);
// The whole window; NULL or the desktop: the screen.
HDC GetWindowDC(HWND hWnd);
// 1 when the DC was released, 0 otherwise (also for a null DC).
int ReleaseDC(HWND hWnd, HDC hDC);
