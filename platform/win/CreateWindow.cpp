// CreateWindowExW: class, parent or owner, default placement, then the
// creation messages in the platform's order (WM_GETMINMAXINFO for top-level
// windows, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE) and the
// first show for WS_VISIBLE.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowMenuBar.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

void PlaceDefault(DWORD dwStyle, int& x, int& y, int& cx, int& cy) {
  bool overlapped = !(dwStyle & (WS_CHILD | WS_POPUP));
  RECT work = Backend().WorkArea();
  if (x == CW_USEDEFAULT) {
    if (overlapped) {
      x = work.left + 32;
      y = work.top + 32;
    } else {
      x = y = 0;
    }
  }
  if (cx == CW_USEDEFAULT) {
    if (overlapped) {
      cx = (work.right - work.left) * 3 / 4;
      cy = (work.bottom - work.top) * 3 / 4;
    } else {
      cx = cy = 0;
    }
  }
}

void ClampTrackSize(const WindowPtr& w, int& cx, int& cy) {
  MINMAXINFO mmi = DefaultMinMaxInfo(w);
  Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  cx = std::clamp<int>(cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
  cy = std::clamp<int>(cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
}

// Gives the window its handle and its place: last of its parent's
// children, or first of the top-level windows, with a surface and a window
// of the backend's.
void RegisterWindow(const WindowPtr& w, const WindowPtr& parent) {
  w->hwnd = ToHandle<HWND>(RegisterHandle(w));
  TrackWindow(w);
  if (parent) {
    parent->children.push_back(w->hwnd);
    return;
  }
  auto& tops = Ui().topLevels;
  tops.insert(tops.begin(), w->hwnd);
  w->pSurface = std::make_shared<Surface>();
  backend::TopLevelDesc desc{w->hwnd};
  w->pBackend = Backend().CreateTopLevel(desc);
}

}  // namespace

MINMAXINFO DefaultMinMaxInfo(const WindowPtr& w) {
  MINMAXINFO mmi{};
  RECT work = Backend().WorkArea();
  RECT in = FrameInsets(w->dwStyle, w->dwExStyle, w->hMenu != nullptr);
  mmi.ptMaxSize = POINT{work.right - work.left + in.left + in.right, work.bottom - work.top + in.top + in.bottom};
  mmi.ptMaxPosition = POINT{-in.left, -in.top};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return mmi;
}

void SendSizeAndMove(const WindowPtr& w) {
  w->bSizeSent = true;
  int cx = w->rcClient.right - w->rcClient.left, cy = w->rcClient.bottom - w->rcClient.top;
  WPARAM kind = (w->dwStyle & WS_MINIMIZE)   ? SIZE_MINIMIZED
                : (w->dwStyle & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                             : SIZE_RESTORED;
  Send(w, WM_SIZE, kind, MAKELPARAM(cx, cy));
  POINT org{w->rcWindow.left + w->rcClient.left, w->rcWindow.top + w->rcClient.top};
  Send(w, WM_MOVE, 0, MAKELPARAM(org.x, org.y));
}

}  // namespace kiv::platform::win

namespace win = kiv::platform::win;

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  auto cls = win::FindClass(lpClassName);
  if (!cls) return nullptr;
  const bool child = (dwStyle & WS_CHILD) != 0;
  win::WindowPtr parent;
  HWND owner = nullptr;
  if (child) {
    if (!hWndParent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    parent = win::LookupWindow(hWndParent);
    if (!parent) return nullptr;
    if (win::IsDesktop(parent)) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
  } else if (hWndParent && hWndParent != HWND_MESSAGE) {
    auto o = win::LookupWindow(hWndParent);
    if (!o) return nullptr;
    if (!win::IsDesktop(o)) owner = win::RootOf(o)->hwnd;  // owned by the desktop means owned by nobody
  }
  if (!child && hMenu && !kiv::platform::menu::IsMenuHandle(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }

  auto w = std::make_shared<win::WindowObject>();
  w->pClass = cls;
  w->pfnProc = cls->pfnProc;
  w->dwStyle = dwStyle & ~WS_VISIBLE;
  w->dwExStyle = dwExStyle;
  w->hInstance = hInstance;
  if (child)
    w->nId = reinterpret_cast<UINT_PTR>(hMenu);
  else
    w->hMenu = hMenu;
  if (lpWindowName) w->sText = win::View(lpWindowName);
  w->hwndParent = child ? parent->hwnd : nullptr;
  w->hwndOwner = owner;
  w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
  w->thread = std::this_thread::get_id();
  win::PlaceDefault(dwStyle, X, Y, nWidth, nHeight);
  X = win::ClampCoord(X);
  Y = win::ClampCoord(Y);
  nWidth = win::ClampExtent(nWidth);
  nHeight = win::ClampExtent(nHeight);
  w->rcWindow = RECT{X, Y, X + nWidth, Y + nHeight};
  win::RegisterWindow(w, parent);

  CREATESTRUCTW cs{};
  cs.lpCreateParams = lpParam;
  cs.hInstance = hInstance;
  cs.hMenu = hMenu;
  cs.hwndParent = hWndParent;
  cs.x = X;
  cs.y = Y;
  cs.lpszName = lpWindowName;
  cs.lpszClass = lpClassName;
  cs.dwExStyle = dwExStyle;
  cs.style = static_cast<LONG>(dwStyle);
  if (win::UsesTrackSize(w)) {
    int cx = w->Width(), cy = w->Height();
    win::ClampTrackSize(w, cx, cy);
    w->rcWindow.right = w->rcWindow.left + win::ClampExtent(cx);
    w->rcWindow.bottom = w->rcWindow.top + win::ClampExtent(cy);
  }
  cs.cx = w->Width();
  cs.cy = w->Height();

  HWND hwnd = w->hwnd;
  if (!win::Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (!w->bDestroying) {  // the platform sends only WM_NCDESTROY here
      win::OnWindowGone(w);
      win::DestroyTree(w, false);
    }
    return nullptr;
  }
  if (w->bDead) return nullptr;
  win::RecalcClient(w);
  win::SyncSurface(w, false);
  if (win::Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (w->bDead) return nullptr;
  if (!w->bSizeSent) win::SendSizeAndMove(w);
  if (w->bDead) return nullptr;
  if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
  if (w->bDead) return nullptr;
  return hwnd;
}
