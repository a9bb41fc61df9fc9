#pragma once
// The windowing module's own records: window classes, windows and the state
// that input, focus and activation share. Internal to platform/win.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/IBackendWindow.h"
#include "platform/base/Handles.h"
#include "platform/gdi/Surface.h"
#include "platform/win/UpdateArea.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::win {

struct WindowClass {
  std::u16string sName;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC pfnProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HICON hIconSm = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCWSTR pszMenuId = nullptr;  // a numeric menu id; names are kept in sMenuName
  std::u16string sMenuName;
};

class WindowObject : public HandleObject {
 public:
  WindowObject() : HandleObject(HandleKind::Window) {}

  HWND hwnd = nullptr;
  std::shared_ptr<WindowClass> pClass;
  WNDPROC pfnProc = nullptr;
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  HINSTANCE hInstance = nullptr;
  LONG_PTR nUserData = 0;
  UINT_PTR nId = 0;
  HMENU hMenu = nullptr;
  std::u16string sText;
  HWND hwndParent = nullptr;   // child windows only
  HWND hwndOwner = nullptr;    // top-level windows only
  std::vector<HWND> children;  // z-order, topmost first
  std::vector<uint8_t> extra;  // cbWndExtra bytes

  RECT rcWindow{};  // in the parent's client coordinates, screen coordinates for top-level windows
  RECT rcClient{};  // the client area in window coordinates

  UpdateArea update;  // the update region in client coordinates
  bool bErasePending = false;
  bool bInternalPaint = false;
  bool bSizeSent = false;
  bool bDestroying = false;
  bool bDead = false;
  bool bModalLoop = false;   // top-level windows: a modal loop runs for it
  bool bNativeGone = false;  // top-level windows: the window system destroyed the backend's window
  std::thread::id thread;

  // Top-level windows: the backing store and the backend's window.
  std::shared_ptr<Surface> pSurface;
  std::unique_ptr<backend::IBackendWindow> pBackend;
  RECT rcRestore{};

  bool IsChild() const { return (dwStyle & WS_CHILD) != 0; }
  bool IsVisibleSelf() const { return (dwStyle & WS_VISIBLE) != 0; }
  int Width() const { return rcWindow.right - rcWindow.left; }
  int Height() const { return rcWindow.bottom - rcWindow.top; }
};

using WindowPtr = std::shared_ptr<WindowObject>;

// The live window behind a handle; null with ERROR_INVALID_HANDLE for a
// handle that is stale or names something else.
WindowPtr LookupWindow(HWND hwnd);
// The same without touching the last error, for internal walks.
WindowPtr PeekWindow(HWND hwnd);
// The desktop window (GetDesktopWindow) can be asked but not changed.
bool IsDesktop(const WindowPtr& w);

// The top-level window that a window lives in (itself for top-level ones).
WindowPtr RootOf(const WindowPtr& w);
// Visible itself and every ancestor.
bool IsReallyVisible(const WindowPtr& w);
bool IsReallyEnabled(const WindowPtr& w);
bool IsDescendant(HWND hwndAncestor, HWND hwnd);  // true for hwnd == hwndAncestor too

// The client area's origin in screen coordinates and in its top-level
// window's surface.
POINT ClientOriginOnScreen(const WindowPtr& w);
POINT ClientOriginOnSurface(const WindowPtr& w);
POINT WindowOriginOnSurface(const WindowPtr& w);
// The part of the surface where the window's client (or whole) area shows:
// clipped by every ancestor's client area.
RECT VisibleSurfaceRect(const WindowPtr& w, bool bWholeWindow);

// Calls a window procedure with the window kept alive for the call.
LRESULT CallProc(const WindowPtr& w, WNDPROC pfn, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT Send(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam);

// Every live window, for the queue's paint search and for Reset.
std::vector<WindowPtr> AllWindows();
void TrackWindow(const WindowPtr& w);
void ForgetWindow(HWND hwnd);

// The frame around a client area for a style (AdjustWindowRectEx's insets).
RECT FrameInsets(DWORD dwStyle, DWORD dwExStyle, bool bMenu);
// Recomputes rcClient through WM_NCCALCSIZE.
void RecalcClient(const WindowPtr& w);

}  // namespace kiv::platform::win

namespace kiv::platform::win {
// Other modules that keep per-window records (drop targets ...) hear of a
// window's end just before its handle goes.
using WindowGoneHook = void (*)(HWND hwnd);
void AddWindowGoneHook(WindowGoneHook hook);
void RunWindowGoneHooks(HWND hwnd);
}  // namespace kiv::platform::win
