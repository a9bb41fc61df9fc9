// TrackPopupMenu, and the loop of a window's menu bar that DefWindowProcW
// starts for SC_MOUSEMENU and SC_KEYMENU.

#include "platform/base/Errors.h"
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuBar.h"
#include "platform/menu/MenuTrack.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::menu {
namespace {

int FirstBarItem(HMENU hBar) {
  auto bar = HandleCast<MenuObject>(hBar, HandleKind::Menu);
  return bar && !bar->items.empty() ? 0 : -1;
}

// The bar item that the loop starts on, -1 when it does not start.
int StartItem(HWND hwnd, HMENU hBar, const BarStart& start) {
  auto bar = HandleCast<MenuObject>(hBar, HandleKind::Menu);
  if (!bar) return -1;
  if (start.bMouse) return MenuBarItemAt(hwnd, start.pt);
  if (start.ch) return FindMnemonic(bar->items, start.ch);
  return FirstBarItem(hBar);
}

}  // namespace

BOOL TrackPopup(HMENU hMenu, UINT uFlags, POINT pt, HWND hwndOwner) {
  auto m = HandleCast<MenuObject>(hMenu, HandleKind::Menu);
  if (!m || !IsWindow(hwndOwner) || CurrentTrack()) {
    SetLastError(m ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuTrack t;
  t.hwndOwner = hwndOwner;
  t.uFlags = uFlags;
  if (!BeginTrack(t)) return FALSE;
  if (!OpenLevel(t, hMenu, 0, pt, uFlags)) {
    EndTrack(t);
    return FALSE;
  }
  RunMenuLoop(t);
  EndTrack(t);
  if (!t.bChosen) return FALSE;
  return (uFlags & TPM_RETURNCMD) ? static_cast<BOOL>(t.nChosenId) : TRUE;
}

void TrackMenuBar(HWND hwnd, const BarStart& start) {
  HMENU hBar = GetMenu(hwnd);
  const RECT strip = MenuBarStrip(hwnd);
  if (!hBar || CurrentTrack() || IsRectEmpty(&strip)) return;
  const int first = StartItem(hwnd, hBar, start);
  if (first < 0) return;  // no item there, or no item with that mnemonic
  MenuTrack t;
  t.hwndOwner = hwnd;
  t.bBar = true;
  t.hBar = hBar;
  if (!BeginTrack(t)) return;
  Notify(t, WM_INITMENU, reinterpret_cast<WPARAM>(hBar), 0);
  // A click opens the item's popup; Alt or F10 only highlights the first
  // item; a mnemonic opens its popup with the first entry highlighted.
  if (!t.bDone) SetBarHot(t, first, start.bMouse || start.ch != 0, !start.bMouse);
  if (start.ch && t.levels.empty() && !t.bDone) {
    auto bar = HandleCast<MenuObject>(hBar, HandleKind::Menu);
    if (bar && !bar->items[static_cast<size_t>(first)].hSubMenu) ChooseItem(t, bar->items[static_cast<size_t>(first)]);
  }
  RunMenuLoop(t);
  EndTrack(t);
}

void RedrawMenuBar(HWND hwnd) {
  MenuTrack* t = CurrentTrack();
  PaintMenuBar(hwnd, t && t->bBar && t->hwndOwner == hwnd ? t->nBarHot : -1);
}

}  // namespace kiv::platform::menu

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int /*nReserved*/, HWND hWnd, const RECT* /*prcRect*/) {
  return kiv::platform::menu::TrackPopup(hMenu, uFlags, POINT{x, y}, hWnd);
}
