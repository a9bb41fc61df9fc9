// The menu loop: modal (MSGF_MENU), holding the mouse, taking the keys
// whichever window has the focus; the bar's highlight and popups, choosing
// an item, and the owner's notifications.

#include "platform/menu/MenuTrack.h"

#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuBar.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::menu {
namespace {

thread_local MenuTrack* g_pTrack = nullptr;  // the one menu being tracked on the thread

void OnMove(MenuTrack& t, POINT pt) {
  if (pt.x == t.ptLastMove.x && pt.y == t.ptLastMove.y) return;
  t.ptLastMove = pt;
  size_t n = 0;
  int item = -1;
  if (LevelAt(t, pt, &n, &item)) {
    if (item < 0 || (t.levels[n].items[static_cast<size_t>(item)].fType & MFT_SEPARATOR)) return;
    SetLevelHot(t, n, item, true);
    HMENU sub = t.levels[n].items[static_cast<size_t>(item)].hSubMenu;
    if (!sub)
      CloseLevelsFrom(t, n + 1);
    else if (t.levels.size() <= n + 1 || t.levels[n + 1].hMenu != sub)
      OpenSubmenu(t, n, false);  // a submenu opens under the pointer
    return;
  }
  if (!t.bBar) return;
  int b = MenuBarItemAt(t.hwndOwner, pt);
  if (b >= 0 && b != t.nBarHot) SetBarHot(t, b, !t.levels.empty(), false);
}

void OnPress(MenuTrack& t, POINT pt) {
  size_t n = 0;
  int item = -1;
  if (LevelAt(t, pt, &n, &item)) return;  // chosen on release
  if (t.bBar) {
    int b = MenuBarItemAt(t.hwndOwner, pt);
    if (b >= 0 && (b != t.nBarHot || t.levels.empty())) {
      SetBarHot(t, b, true, false);
      return;
    }
  }
  t.bDone = true;  // a press elsewhere, or on the open item of the bar, dismisses the menu
}

void OnRelease(MenuTrack& t, POINT pt) {
  size_t n = 0;
  int item = -1;
  if (LevelAt(t, pt, &n, &item)) {
    if (item < 0) return;
    const MenuItem it = t.levels[n].items[static_cast<size_t>(item)];
    if (it.hSubMenu) {
      SetLevelHot(t, n, item, true);
      if (t.levels.size() <= n + 1 || t.levels[n + 1].hMenu != it.hSubMenu) OpenSubmenu(t, n, false);
    } else {
      ChooseItem(t, it);
    }
    return;
  }
  if (!t.bBar) return;
  int b = MenuBarItemAt(t.hwndOwner, pt);
  auto bar = HandleCast<MenuObject>(t.hBar, HandleKind::Menu);
  if (b >= 0 && bar && static_cast<size_t>(b) < bar->items.size() && !bar->items[static_cast<size_t>(b)].hSubMenu)
    ChooseItem(t, bar->items[static_cast<size_t>(b)]);
}

}  // namespace

MenuTrack* CurrentTrack() { return g_pTrack; }

void Notify(MenuTrack& t, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (t.uFlags & TPM_NONOTIFY) return;
  SendMessageW(t.hwndOwner, msg, wParam, lParam);
  if (!IsWindow(t.hwndOwner)) t.bDone = true;
}

void SetBarHot(MenuTrack& t, int n, bool bOpen, bool bSelectFirst) {
  auto bar = HandleCast<MenuObject>(t.hBar, HandleKind::Menu);
  if (!bar || n >= static_cast<int>(bar->items.size())) return;
  if (n != t.nBarHot) {
    CloseLevelsFrom(t, 0);
    t.nBarHot = n;
    PaintMenuBar(t.hwndOwner, n);
    if (n < 0) return;
    const MenuItem& it = bar->items[static_cast<size_t>(n)];
    UINT flags = MF_HILITE | (it.fState & (MF_GRAYED | MF_DISABLED)) | (it.hSubMenu ? MF_POPUP : 0);
    Notify(t, WM_MENUSELECT, MAKEWPARAM(it.hSubMenu ? static_cast<UINT>(n) : it.wID, flags),
           reinterpret_cast<LPARAM>(t.hBar));
  }
  if (!bOpen) {
    CloseLevelsFrom(t, 0);
    return;
  }
  const MenuItem it = bar->items[static_cast<size_t>(n)];
  if (!t.levels.empty() || !it.hSubMenu || (it.fState & (MF_GRAYED | MF_DISABLED)) || t.bDone) return;
  RECT rcWindow;
  GetWindowRect(t.hwndOwner, &rcWindow);
  const RECT rc = MenuBarItemRects(t.hwndOwner)[static_cast<size_t>(n)];
  if (!OpenLevel(t, it.hSubMenu, n, POINT{rcWindow.left + rc.left, rcWindow.top + rc.bottom}, 0)) return;
  if (bSelectFirst)
    for (size_t i = 0; i < t.levels[0].items.size(); ++i)
      if (!(t.levels[0].items[i].fType & MFT_SEPARATOR)) {
        SetLevelHot(t, 0, static_cast<int>(i), false);
        break;
      }
}

void ChooseItem(MenuTrack& t, const MenuItem& item) {
  if (!Selectable(item)) return;
  t.bChosen = true;
  t.nChosenId = item.wID;
  t.bDone = true;
}

bool MenuTakesMouse(MenuTrack& t, const MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: OnMove(t, msg.pt); return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK: OnPress(t, msg.pt); return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP: OnRelease(t, msg.pt); return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return true;
    default: return false;
  }
}

bool BeginTrack(MenuTrack& t) {
  if (g_pTrack) return false;
  g_pTrack = &t;
  GetCursorPos(&t.ptLastMove);
  NoteOwner(t);
  t.hwndCapture = CreateCaptureHolder(t.hwndOwner);
  if (t.hwndCapture) SetCapture(t.hwndCapture);
  Notify(t, WM_ENTERMENULOOP, t.bBar ? FALSE : TRUE, 0);
  return true;
}

void EndTrack(MenuTrack& t) {
  t.bDone = true;
  CloseLevelsFrom(t, 0);
  if (t.bBar && IsWindow(t.hwndOwner)) PaintMenuBar(t.hwndOwner, -1);
  HWND holder = t.hwndCapture;
  t.hwndCapture = nullptr;
  if (holder && GetCapture() == holder) ReleaseCapture();
  if (holder) DestroyWindow(holder);
  if (IsWindow(t.hwndOwner)) {
    Notify(t, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Notify(t, WM_EXITMENULOOP, t.bBar ? FALSE : TRUE, 0);
  }
  g_pTrack = nullptr;
  if (t.bChosen && !(t.uFlags & TPM_RETURNCMD) && IsWindow(t.hwndOwner))
    PostMessageW(t.hwndOwner, WM_COMMAND, MAKEWPARAM(t.nChosenId, 0), 0);
}

void RunMenuLoop(MenuTrack& t) {
  while (!t.bDone && !OwnerLetGo(t)) {
    MSG msg;
    HWND source = t.levels.empty() ? t.hwndCapture : t.levels.front().hwnd;
    BOOL r = win::ModalGetMessage(&msg, t.hwndOwner, MSGF_MENU, source);
    if (r == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (r == -1) break;
    if (MenuTakesKey(t, msg) || MenuTakesMouse(t, msg)) continue;
    DispatchMessageW(&msg);
  }
  t.bDone = true;
}

}  // namespace kiv::platform::menu
