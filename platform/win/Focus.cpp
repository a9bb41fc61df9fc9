// Keyboard focus and activation in the platform's order: the old active
// window gets WM_NCACTIVATE and WM_ACTIVATE(WA_INACTIVE), WM_ACTIVATEAPP goes
// to every top-level window when the application's state changes, the new
// window gets WM_NCACTIVATE and WM_ACTIVATE, and its default processing moves
// the focus: WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

WPARAM ActivateParam(WORD code, const WindowPtr& w) { return MAKEWPARAM(code, (w->dwStyle & WS_MINIMIZE) ? 1 : 0); }

void TellApp(bool bActive) {
  auto& ui = Ui();
  ui.bAppActive = bActive;
  for (HWND h : std::vector<HWND>(ui.topLevels))
    if (auto w = PeekWindow(h); w && w->thread == std::this_thread::get_id()) Send(w, WM_ACTIVATEAPP, bActive, 0);
}

void DropFocus() {
  auto& ui = Ui();
  HWND old = ui.hwndFocus;
  ui.hwndFocus = nullptr;
  if (auto w = PeekWindow(old)) Send(w, WM_KILLFOCUS, 0, 0);
}

void RaiseTopLevel(HWND hwnd) {
  auto& t = Ui().topLevels;
  auto it = std::find(t.begin(), t.end(), hwnd);
  if (it == t.end()) return;
  t.erase(it);
  t.insert(t.begin(), hwnd);
}

bool CanActivate(const WindowPtr& w, HWND hwndGone) {
  return w && !w->bDestroying && !w->bDead && w->hwnd != hwndGone && w->IsVisibleSelf() &&
         !(w->dwStyle & WS_DISABLED) && !(w->dwExStyle & WS_EX_NOACTIVATE) && !IsDescendant(hwndGone, w->hwndOwner);
}

}  // namespace

UiState& Ui() {
  static kiv::platform::NeverDestroyed<UiState> ui;
  return *ui;
}

void ActivateWindow(HWND hwnd, WORD nActiveCode) {
  auto& ui = Ui();
  HWND oldActive = ui.hwndActive;
  if (hwnd == oldActive && (hwnd || !ui.bAppActive)) return;
  if (auto old = PeekWindow(oldActive)) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), reinterpret_cast<LPARAM>(hwnd));
  }
  ui.hwndActive = hwnd;
  auto w = PeekWindow(hwnd);
  if (!w) {
    ui.hwndActive = nullptr;
    if (ui.bAppActive) TellApp(false);
    if (ui.hwndFocus) DropFocus();
    return;
  }
  if (!ui.bAppActive) TellApp(true);
  RaiseTopLevel(hwnd);
  if (w->pBackend) w->pBackend->Activate();
  Send(w, WM_NCACTIVATE, TRUE, 0);
  Send(w, WM_ACTIVATE, ActivateParam(nActiveCode, w), reinterpret_cast<LPARAM>(oldActive));
  // The focus never stays behind in a window that is no longer active.
  if (ui.hwndFocus && ui.hwndActive == hwnd && !IsDescendant(hwnd, ui.hwndFocus)) DropFocus();
}

void ActivateNextAfter(HWND hwndGone) {
  auto& ui = Ui();
  auto gone = PeekWindow(hwndGone);
  HWND next = nullptr;
  if (gone)
    if (auto owner = PeekWindow(gone->hwndOwner); CanActivate(owner, hwndGone)) next = owner->hwnd;
  for (size_t i = 0; !next && i < ui.topLevels.size(); ++i)
    if (auto w = PeekWindow(ui.topLevels[i]); CanActivate(w, hwndGone)) next = w->hwnd;
  if (next) {
    ActivateWindow(next, WA_ACTIVE);
    return;
  }
  // Nothing left to activate: the application keeps the foreground with no active window.
  if (auto old = PeekWindow(ui.hwndActive)) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), 0);
  }
  ui.hwndActive = nullptr;
}

void OnWindowGone(const WindowPtr& w) {
  auto& ui = Ui();
  HWND hwnd = w->hwnd;
  if (ui.sizing.hwnd && IsDescendant(hwnd, ui.sizing.hwnd)) ui.sizing = SizeTracking{};
  if (ui.hwndCapture && IsDescendant(hwnd, ui.hwndCapture)) ReleaseCapture();
  if (ui.hwndTrack && IsDescendant(hwnd, ui.hwndTrack)) ui.hwndTrack = nullptr;
  if (ui.hwndFocus && IsDescendant(hwnd, ui.hwndFocus) && w->IsChild()) {
    auto parent = PeekWindow(w->hwndParent);
    if (parent && !parent->bDestroying)
      SetFocus(parent->hwnd);  // the focus goes to the parent of the window that goes
    else
      DropFocus();
  }
  if (!w->IsChild() && ui.hwndActive == hwnd) ActivateNextAfter(hwnd);
  if (ui.hwndFocus && IsDescendant(hwnd, ui.hwndFocus)) DropFocus();
  if (ui.hwndLastActive == hwnd) ui.hwndLastActive = nullptr;
  if (ui.lastClick.hwnd == hwnd) ui.lastClick = ClickRecord{};
}

}  // namespace kiv::platform::win

using kiv::platform::win::ActivateWindow;
using kiv::platform::win::DropFocus;
using kiv::platform::win::IsDescendant;
using kiv::platform::win::IsReallyEnabled;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::PeekWindow;
using kiv::platform::win::RootOf;
using kiv::platform::win::Send;
using kiv::platform::win::Ui;

HWND SetFocus(HWND hWnd) {
  auto& ui = Ui();
  HWND old = PeekWindow(ui.hwndFocus) ? ui.hwndFocus : nullptr;
  if (!hWnd) {
    if (old) DropFocus();
    return old;
  }
  auto w = LookupWindow(hWnd);
  if (!w || w->bDestroying) return nullptr;
  if (w->thread != std::this_thread::get_id()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (!IsReallyEnabled(w)) return nullptr;
  auto root = RootOf(w);
  if (root && root->hwnd != ui.hwndActive) {
    ActivateWindow(root->hwnd, WA_ACTIVE);
    if (w->bDead) return nullptr;
    old = PeekWindow(ui.hwndFocus) ? ui.hwndFocus : nullptr;
  }
  if (old == hWnd) return old;
  ui.hwndFocus = hWnd;
  if (auto o = PeekWindow(old)) Send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  if (ui.hwndFocus == hWnd && !w->bDead) Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  auto& ui = Ui();
  return PeekWindow(ui.hwndFocus) ? ui.hwndFocus : nullptr;
}

HWND SetActiveWindow(HWND hWnd) {
  auto& ui = Ui();
  HWND old = ui.hwndActive;
  if (!hWnd) {
    ActivateWindow(nullptr, WA_INACTIVE);
    return old;
  }
  auto w = LookupWindow(hWnd);
  if (!w) return nullptr;
  auto root = RootOf(w);
  ActivateWindow(root->hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return Ui().hwndActive; }

BOOL SetForegroundWindow(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  auto root = RootOf(w);
  if (root->dwStyle & WS_DISABLED) return FALSE;
  ActivateWindow(root->hwnd, WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() {
  auto& ui = Ui();
  return ui.bAppActive ? ui.hwndActive : nullptr;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->dwStyle & WS_DISABLED) ? TRUE : FALSE;
  if (wasDisabled == !bEnable) return wasDisabled;
  if (!bEnable) {
    Send(w, WM_CANCELMODE, 0, 0);
    w->dwStyle |= WS_DISABLED;
    if (Ui().hwndFocus && IsDescendant(hWnd, Ui().hwndFocus)) SetFocus(nullptr);
    if (Ui().hwndCapture && IsDescendant(hWnd, Ui().hwndCapture)) ReleaseCapture();
  } else {
    w->dwStyle &= ~WS_DISABLED;
  }
  Send(w, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  return w && !(w->dwStyle & WS_DISABLED);
}
