/*
 * Supplies the values that input cooking and window procedures exchange: MK_ flags travel in the
 * wParam of client mouse and wheel messages, and the HT code a window answers to WM_NCHITTEST
 * decides whether it gets client or non-client messages.
 */
#pragma once
// Virtual keys (from base), mouse-key flags, hit-test codes, mouse tracking
// and the standard cursor ids.

#include "platform/base/Types.h"
#include "platform/base/VirtualKeys.h"

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_XBUTTON1 0x0020
#define MK_XBUTTON2 0x0040

#define HTERROR (-2)
// An answer of HTTRANSPARENT makes the search in Input.cpp go on to the next window under the
// point, so it is not reported as the final hit.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20
#define HTHELP 21

#define TME_HOVER 0x00000001u
#define TME_LEAVE 0x00000002u
// With this bit set, a pointer over the tracked window's frame still counts as inside, which holds
// back WM_MOUSELEAVE.
#define TME_NONCLIENT 0x00000010u
#define TME_QUERY 0x40000000u
#define TME_CANCEL 0x80000000u
#define HOVER_DEFAULT 0xFFFFFFFFu

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// Resource-id form of the standard cursors (LoadCursorW(NULL, IDC_ARROW)).
#define KIV_CURSOR_ID(n) (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(n))))
// The number is the pointer's value, not the address of a string, so it must not be dereferenced:
// 32512 becomes the pointer 0x7F00.
#define IDC_ARROW KIV_CURSOR_ID(32512)
#define IDC_IBEAM KIV_CURSOR_ID(32513)
#define IDC_WAIT KIV_CURSOR_ID(32514)
#define IDC_CROSS KIV_CURSOR_ID(32515)
#define IDC_UPARROW KIV_CURSOR_ID(32516)
#define IDC_SIZENWSE KIV_CURSOR_ID(32642)
#define IDC_SIZENESW KIV_CURSOR_ID(32643)
#define IDC_SIZEWE KIV_CURSOR_ID(32644)
#define IDC_SIZENS KIV_CURSOR_ID(32645)
#define IDC_SIZEALL KIV_CURSOR_ID(32646)
#define IDC_NO KIV_CURSOR_ID(32648)
#define IDC_HAND KIV_CURSOR_ID(32649)
#define IDC_APPSTARTING KIV_CURSOR_ID(32650)
#define IDC_HELP KIV_CURSOR_ID(32651)
