/*
 * Resolves window handles to live WindowObjects and answers questions that depend on a window's
 * ancestors, such as its origin, visibility and clipping. The walks follow hwndParent through
 * PeekWindow while IsChild holds, so they end at a top-level window or where a parent handle no
 * longer resolves. Messages go out through Send and CallProc, and RecalcClient uses that path to
 * let the window procedure choose the client area. The registry holds plain handles under its
 * mutex, and AllWindows turns them into owning pointers.
 */
#include "platform/win/WindowObject.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

// Locked: another thread's message loop looks for its own windows to paint
// while the GUI thread makes and ends windows.
struct WindowRegistry {
  std::mutex lock;
  std::vector<HWND> windows;  // creation order
};

WindowRegistry& Registry() {
  static kiv::platform::NeverDestroyed<WindowRegistry> registry;
  return *registry;
}

// The desktop: gdi's fixed handle value, a window as large as the screen
// that is the parent of every top-level window and cannot be changed.
WindowPtr Desktop() {
  static WindowPtr desktop = [] {
    auto cls = std::make_shared<WindowClass>();
    cls->sName = u"#32769";
    cls->pfnProc = DefWindowProcW;
    auto w = std::make_shared<WindowObject>();
    w->hwnd = DesktopWindowHandle();
    w->pClass = cls;
    w->pfnProc = DefWindowProcW;
    w->dwStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return w;
  }();
  // Set again on each call, so that a change of screen size shows. The client rectangle starts at
  // 0,0 whatever the screen's own origin.
  RECT screen = win::Backend().ScreenRect();
  desktop->rcWindow = screen;
  desktop->rcClient = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
  desktop->thread = std::this_thread::get_id();
  return desktop;
}

}  // namespace

bool IsDesktop(const WindowPtr& w) { return w && w->hwnd == DesktopWindowHandle(); }

WindowPtr PeekWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (hwnd == DesktopWindowHandle()) return Desktop();
  // A failed lookup must leave the caller's last error as it was; LookupWindow is the variant that
  // reports one.
  const DWORD saved = GetLastError();
  auto p = FindHandle(reinterpret_cast<uintptr_t>(hwnd), HandleKind::Window);
  if (!p) {
    SetLastError(saved);
    return nullptr;
  }
  // Only a WindowObject is made with the window kind; every message and
  // invalidation looks its window up here, so no dynamic cast.
  return std::static_pointer_cast<WindowObject>(std::move(p));
}

WindowPtr LookupWindow(HWND hwnd) {
  auto w = PeekWindow(hwnd);
  if (!w) SetLastError(ERROR_INVALID_HANDLE);
  return w;
}

std::vector<WindowPtr> AllWindows() {
  std::vector<WindowPtr> out;
  auto& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Handles that no longer resolve are skipped. The mutex is not recursive, so nothing that
  // PeekWindow reaches may take it again.
  for (HWND h : r.windows)
    if (auto w = PeekWindow(h)) out.push_back(w);
  return out;
}

void TrackWindow(const WindowPtr& w) {
  auto& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.windows.push_back(w->hwnd);
}

void ForgetWindow(HWND hwnd) {
  auto& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  std::erase(r.windows, hwnd);
}

WindowPtr RootOf(const WindowPtr& w) {
  WindowPtr cur = w;
  while (cur && cur->IsChild()) {
    auto parent = PeekWindow(cur->hwndParent);
    if (!parent) break;
    cur = parent;
  }
  return cur;
}

bool IsReallyVisible(const WindowPtr& w) {
  for (WindowPtr cur = w; cur; cur = cur->IsChild() ? PeekWindow(cur->hwndParent) : nullptr)
    if (!cur->IsVisibleSelf() || cur->bDead) return false;
  return true;
}

bool IsReallyEnabled(const WindowPtr& w) {
  for (WindowPtr cur = w; cur; cur = cur->IsChild() ? PeekWindow(cur->hwndParent) : nullptr)
    if (cur->dwStyle & WS_DISABLED) return false;
  return true;
}

bool IsDescendant(HWND hwndAncestor, HWND hwnd) {
  for (WindowPtr cur = PeekWindow(hwnd); cur; cur = cur->IsChild() ? PeekWindow(cur->hwndParent) : nullptr)
    if (cur->hwnd == hwndAncestor) return true;
  return false;
}

POINT ClientOriginOnScreen(const WindowPtr& w) {
  POINT pt{0, 0};
  // Each level adds its place in the parent and its client offset: a child at 10,10 with client
  // offset 1,1 in a top-level window at 100,50 with client offset 4,24 gives 115,85.
  for (WindowPtr cur = w; cur; cur = cur->IsChild() ? PeekWindow(cur->hwndParent) : nullptr) {
    pt.x += cur->rcWindow.left + cur->rcClient.left;
    pt.y += cur->rcWindow.top + cur->rcClient.top;
  }
  return pt;
}

// Recurses with ClientOriginOnSurface up to the top-level window, whose own corner is the
// surface's 0,0, so its screen position does not count. A child at 10,10 in a client area at 4,24
// starts at 14,34.
POINT WindowOriginOnSurface(const WindowPtr& w) {
  if (!w->IsChild()) return POINT{0, 0};
  auto parent = PeekWindow(w->hwndParent);
  POINT pt = parent ? ClientOriginOnSurface(parent) : POINT{0, 0};
  pt.x += w->rcWindow.left;
  pt.y += w->rcWindow.top;
  return pt;
}

POINT ClientOriginOnSurface(const WindowPtr& w) {
  POINT pt = WindowOriginOnSurface(w);
  pt.x += w->rcClient.left;
  pt.y += w->rcClient.top;
  return pt;
}

RECT VisibleSurfaceRect(const WindowPtr& w, bool bWholeWindow) {
  POINT org = bWholeWindow ? WindowOriginOnSurface(w) : ClientOriginOnSurface(w);
  RECT rc = bWholeWindow ? RECT{0, 0, w->Width(), w->Height()}
                         : RECT{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
  OffsetRect(&rc, org.x, org.y);
  // Each ancestor's client area cuts the rectangle further: {154,34,254,64} inside a client area
  // {4,24,204,124} leaves {154,34,204,64}. Siblings and visibility are not considered.
  for (WindowPtr cur = w->IsChild() ? PeekWindow(w->hwndParent) : nullptr; cur;
       cur = cur->IsChild() ? PeekWindow(cur->hwndParent) : nullptr) {
    POINT o = ClientOriginOnSurface(cur);
    RECT clip{o.x, o.y, o.x + cur->rcClient.right - cur->rcClient.left, o.y + cur->rcClient.bottom - cur->rcClient.top};
    IntersectRect(&rc, &rc, &clip);
  }
  return rc;
}

LRESULT CallProc(const WindowPtr& w, WNDPROC pfn, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!pfn) return 0;
  WindowPtr keepAlive = w;  // memory stays until the outermost call returns
  return pfn(w->hwnd, msg, wParam, lParam);
}

LRESULT Send(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w || w->bDead) return 0;
  return CallProc(w, w->pfnProc, msg, wParam, lParam);
}

RECT FrameInsets(DWORD dwStyle, DWORD dwExStyle, bool bMenu) {
  int border = 0;
  // The first match decides the border, so the order matters: WS_CAPTION contains the bits of both
  // WS_BORDER and WS_DLGFRAME, and a captioned window without a thick frame gets the dialog
  // frame's width.
  if (dwStyle & WS_THICKFRAME)
    border = GetSystemMetrics(SM_CXFRAME);
  else if ((dwStyle & WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME))
    border = GetSystemMetrics(SM_CXDLGFRAME);
  else if (dwStyle & WS_BORDER)
    border = GetSystemMetrics(SM_CXBORDER);
  if (dwExStyle & WS_EX_CLIENTEDGE) border += GetSystemMetrics(SM_CXEDGE);
  if (dwExStyle & WS_EX_STATICEDGE) border += GetSystemMetrics(SM_CXBORDER);
  RECT in{border, border, border, border};
  if ((dwStyle & WS_CAPTION) == WS_CAPTION)
    in.top += GetSystemMetrics((dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (bMenu && !(dwStyle & WS_CHILD)) in.top += GetSystemMetrics(SM_CYMENU);
  return in;
}

void RecalcClient(const WindowPtr& w) {
  RECT rc = w->rcWindow;  // parent coordinates in, the client area in parent coordinates out
  Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
  // Back to window coordinates: with the window at 100,50, a returned {104,74,296,196} becomes
  // {4,24,196,146}.
  OffsetRect(&rc, -w->rcWindow.left, -w->rcWindow.top);
  rc.left = std::clamp<LONG>(rc.left, 0, w->Width());
  rc.top = std::clamp<LONG>(rc.top, 0, w->Height());
  // The lower bound is the left edge just clamped, so the client area never gets a negative width;
  // the bottom follows the top in the same way.
  rc.right = std::clamp<LONG>(rc.right, rc.left, w->Width());
  rc.bottom = std::clamp<LONG>(rc.bottom, rc.top, w->Height());
  w->rcClient = rc;
}

}  // namespace kiv::platform::win

namespace kiv::platform::win {
namespace {
std::vector<WindowGoneHook>& Hooks() {
  static kiv::platform::NeverDestroyed<std::vector<WindowGoneHook>> hooks;
  return *hooks;
}
}  // namespace

void AddWindowGoneHook(WindowGoneHook hook) {
  auto& h = Hooks();
  // Adding the same hook twice keeps one entry, so a module may register repeatedly.
  if (std::find(h.begin(), h.end(), hook) == h.end()) h.push_back(hook);
}

void RunWindowGoneHooks(HWND hwnd) {
  // Runs in order of registration. A hook must not add a new one from here, since growing the
  // vector would invalidate this loop.
  for (auto hook : Hooks()) hook(hwnd);
}

}  // namespace kiv::platform::win

namespace kiv::platform::win {
bool UsesTrackSize(const WindowPtr& w) {
  if (w->IsChild()) return false;
  // Among top-level windows, only a popup with neither a thick frame nor a full caption is exempt
  // from the track size limits.
  return !(w->dwStyle & WS_POPUP) || (w->dwStyle & WS_THICKFRAME) || (w->dwStyle & WS_CAPTION) == WS_CAPTION;
}
}  // namespace kiv::platform::win
