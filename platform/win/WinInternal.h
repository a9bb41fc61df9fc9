#pragma once
// Functions that the windowing module's files share. Internal to platform/win.

#include "platform/win/WindowObject.h"

// Flags the layer adds to a WM_WINDOWPOSCHANGED record when the client area
// kept its size or place, so that no WM_SIZE or WM_MOVE follows.
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000

namespace kiv::platform::win {

// Window positions stay within 16-bit message coordinates and sizes within
// what a backing surface may take (8192 x 8192 pixels).
inline constexpr int kMaxExtent = 8192;
inline int ClampCoord(int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }
inline int ClampExtent(int v) { return v < 0 ? 0 : v > kMaxExtent ? kMaxExtent : v; }

LRESULT DefaultHitTest(const WindowPtr& w, POINT pt);

MINMAXINFO DefaultMinMaxInfo(const WindowPtr& w);
// Whether WM_GETMINMAXINFO bounds the window's size: top-level windows that
// are overlapped, captioned or sizable (not bare popups such as tooltips).
bool UsesTrackSize(const WindowPtr& w);
void SendSizeAndMove(const WindowPtr& w);

// Destruction; bSendDestroy false for a window whose WM_NCCREATE failed.
void DestroyTree(const WindowPtr& w, bool bSendDestroy);

// Painting
void SyncSurface(const WindowPtr& w, bool bKeepContent);  // a top-level window's surface follows its size
void AddUpdate(const WindowPtr& w, const RECT* pRect, bool bErase, bool bChildren);
void SubtractUpdate(const WindowPtr& w, const RECT* pRect, bool bChildren);
RECT UpdateBounds(const WindowPtr& w);
bool NeedsPaint(const WindowPtr& w);
void PresentArea(const WindowPtr& w, const RECT& rcSurface);
// Each piece (surface coordinates) within rcSurface.
void PresentPieces(const WindowPtr& w, const RECT& rcSurface, const std::vector<RECT>& pieces);
void InstallWindowDCProvider();

// Geometry
BOOL SetWindowPosInternal(const WindowPtr& w, HWND hwndAfter, int x, int y, int cx, int cy, UINT flags);

// Input routing
// hwndTop: the top-level window the window system delivered the pointer to,
// searched alone while it holds the point (null: every top-level window).
HWND WindowFromScreenPoint(POINT pt, int* pHitCode, HWND hwndTop = nullptr);
bool PointOverClient(HWND hwnd, POINT pt);
void BeginMoveSize(HWND hwnd, int nHitCode, POINT ptScreen);

// Modal loops (ModalLoopActivation.cpp)
// A top-level window that may take the foreground: shown, enabled, activatable.
bool CanTakeForeground(const WindowPtr& w);
// The window that the activation given to hwndGiven goes to: itself, or,
// when a modal loop disabled it, the frontmost enabled window it owns; null
// for neither.
HWND ForegroundTaker(HWND hwndGiven);

}  // namespace kiv::platform::win

namespace kiv::platform::win {
void ResetWindowing();
bool CopyClientPixels(HWND hwnd, int& nWidth, int& nHeight, std::vector<uint32_t>& pixels);
}  // namespace kiv::platform::win
