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
  RECT work = win::Backend().WorkArea();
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

}  // namespace

MINMAXINFO DefaultMinMaxInfo(const WindowPtr& w) {
  MINMAXINFO mmi{};
  RECT work = win::Backend().WorkArea();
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

namespace backend = kiv::platform::backend;
namespace menu = kiv::platform::menu;
namespace win = kiv::platform::win;
using kiv::platform::RegisterHandle;
using kiv::platform::Surface;
using kiv::platform::ToHandle;
using kiv::platform::win::ClampCoord;
using kiv::platform::win::ClampExtent;
using kiv::platform::win::ClampTrackSize;
using kiv::platform::win::DestroyTree;
using kiv::platform::win::FindClass;
using kiv::platform::win::IsDesktop;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::OnWindowGone;
using kiv::platform::win::PlaceDefault;
using kiv::platform::win::RecalcClient;
using kiv::platform::win::RootOf;
using kiv::platform::win::Send;
using kiv::platform::win::SendSizeAndMove;
using kiv::platform::win::SyncSurface;
using kiv::platform::win::TrackWindow;
using kiv::platform::win::Ui;
using kiv::platform::win::UsesTrackSize;
using kiv::platform::win::View;
using kiv::platform::win::WindowObject;
using kiv::platform::win::WindowPtr;

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  auto cls = FindClass(lpClassName);
  if (!cls) return nullptr;
  const bool child = (dwStyle & WS_CHILD) != 0;
  WindowPtr parent;
  HWND owner = nullptr;
  if (child) {
    if (!hWndParent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    parent = LookupWindow(hWndParent);
    if (!parent) return nullptr;
    if (IsDesktop(parent)) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
  } else if (hWndParent && hWndParent != HWND_MESSAGE) {
    auto o = LookupWindow(hWndParent);
    if (!o) return nullptr;
    if (!IsDesktop(o)) owner = RootOf(o)->hwnd;  // owned by the desktop means owned by nobody
  }
  if (!child && hMenu && !menu::IsMenuHandle(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  backend::IBackend& be = win::Backend();

  auto w = std::make_shared<WindowObject>();
  w->pClass = cls;
  w->pfnProc = cls->pfnProc;
  w->dwStyle = dwStyle & ~WS_VISIBLE;
  w->dwExStyle = dwExStyle;
  w->hInstance = hInstance;
  if (child)
    w->nId = reinterpret_cast<UINT_PTR>(hMenu);
  else
    w->hMenu = hMenu;
  if (lpWindowName) w->sText = View(lpWindowName);
  w->hwndParent = child ? parent->hwnd : nullptr;
  w->hwndOwner = owner;
  w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
  w->thread = std::this_thread::get_id();
  PlaceDefault(dwStyle, X, Y, nWidth, nHeight);
  X = ClampCoord(X);
  Y = ClampCoord(Y);
  nWidth = ClampExtent(nWidth);
  nHeight = ClampExtent(nHeight);
  w->rcWindow = RECT{X, Y, X + nWidth, Y + nHeight};
  w->hwnd = ToHandle<HWND>(RegisterHandle(w));
  TrackWindow(w);
  if (child) {
    parent->children.push_back(w->hwnd);
  } else {
    auto& tops = Ui().topLevels;
    tops.insert(tops.begin(), w->hwnd);
    w->pSurface = std::make_shared<Surface>();
    backend::TopLevelDesc desc{w->hwnd};
    w->pBackend = be.CreateTopLevel(desc);
  }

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
  if (UsesTrackSize(w)) {
    int cx = w->Width(), cy = w->Height();
    ClampTrackSize(w, cx, cy);
    w->rcWindow.right = w->rcWindow.left + ClampExtent(cx);
    w->rcWindow.bottom = w->rcWindow.top + ClampExtent(cy);
  }
  cs.cx = w->Width();
  cs.cy = w->Height();

  HWND hwnd = w->hwnd;
  if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (!w->bDestroying) {  // the platform sends only WM_NCDESTROY here
      OnWindowGone(w);
      DestroyTree(w, false);
    }
    return nullptr;
  }
  if (w->bDead) return nullptr;
  RecalcClient(w);
  SyncSurface(w, false);
  if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (w->bDead) return nullptr;
  if (!w->bSizeSent) SendSizeAndMove(w);
  if (w->bDead) return nullptr;
  if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
  if (w->bDead) return nullptr;
  return hwnd;
}
