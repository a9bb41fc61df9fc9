// The keyboard in a menu loop: the arrows across the bar and through a
// popup, Right into a submenu and Left back out of it, Enter or Down to open
// or choose, Escape closing one level at a time, Alt or F10 closing the
// menu, and the mnemonics of the bar or of the deepest popup.

#include "platform/base/VirtualKeys.h"
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuBar.h"
#include "platform/menu/MenuTrack.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::menu {
namespace {

int BarCount(const MenuTrack& t) {
  auto bar = HandleCast<MenuObject>(t.hBar, HandleKind::Menu);
  return bar ? static_cast<int>(bar->items.size()) : 0;
}

void Step(MenuTrack& t, size_t nLevel, int dir) {
  const MenuLevel& level = t.levels[nLevel];
  int n = static_cast<int>(level.items.size());
  if (n == 0) return;
  int i = level.nHot < 0 && dir < 0 ? n : level.nHot;
  for (int k = 0; k < n; ++k) {
    i = (i + dir + n) % n;
    if (!(level.items[static_cast<size_t>(i)].fType & MFT_SEPARATOR)) break;
  }
  SetLevelHot(t, nLevel, i, false);
}

void StepBar(MenuTrack& t, int dir) {
  int n = BarCount(t);
  if (n == 0) return;
  SetBarHot(t, ((t.nBarHot < 0 ? 0 : t.nBarHot) + dir + n) % n, !t.levels.empty(), true);
}

// Down or Enter on the bar: its popup opens with the first item highlighted;
// a command on the bar itself is chosen.
void OpenBarItem(MenuTrack& t, int n) {
  auto bar = HandleCast<MenuObject>(t.hBar, HandleKind::Menu);
  if (!bar || n < 0 || n >= static_cast<int>(bar->items.size())) return;
  const MenuItem it = bar->items[static_cast<size_t>(n)];
  if (it.hSubMenu)
    SetBarHot(t, n, true, true);
  else
    ChooseItem(t, it);
}

// Enter, or a mnemonic, on a popup's item.
void Activate(MenuTrack& t, size_t nLevel, int nItem) {
  SetLevelHot(t, nLevel, nItem, false);
  const MenuItem it = t.levels[nLevel].items[static_cast<size_t>(nItem)];
  if (it.hSubMenu)
    OpenSubmenu(t, nLevel, true);
  else
    ChooseItem(t, it);
}

void Back(MenuTrack& t) {
  if (t.levels.size() > 1 || (t.levels.size() == 1 && t.bBar))
    CloseLevelsFrom(t, t.levels.size() - 1);  // the bar keeps its item highlighted
  else
    t.bDone = true;
}

void OnKey(MenuTrack& t, UINT vk) {
  const bool bOpen = !t.levels.empty();
  const size_t deepest = bOpen ? t.levels.size() - 1 : 0;
  const int hot = bOpen ? t.levels[deepest].nHot : -1;
  const bool bHotSub = hot >= 0 && t.levels[deepest].items[static_cast<size_t>(hot)].hSubMenu;
  switch (vk) {
    case VK_ESCAPE: Back(t); break;
    case VK_MENU:
    case VK_F10: t.bDone = true; break;
    case VK_UP:
    case VK_DOWN:
      if (bOpen)
        Step(t, deepest, vk == VK_UP ? -1 : 1);
      else if (t.bBar)
        OpenBarItem(t, t.nBarHot);
      break;
    case VK_RETURN:
      if (bOpen && hot >= 0)
        Activate(t, deepest, hot);
      else if (!bOpen && t.bBar)
        OpenBarItem(t, t.nBarHot);
      break;
    case VK_RIGHT:
      if (bHotSub)
        OpenSubmenu(t, deepest, true);
      else if (t.bBar)
        StepBar(t, 1);
      break;
    case VK_LEFT:
      if (t.levels.size() > 1)
        CloseLevelsFrom(t, deepest);
      else if (t.bBar)
        StepBar(t, -1);
      break;
    default: break;
  }
}

void OnChar(MenuTrack& t, char16_t ch) {
  if (ch < 0x20) return;
  if (t.levels.empty()) {
    auto bar = HandleCast<MenuObject>(t.hBar, HandleKind::Menu);
    if (t.bBar && bar) OpenBarItem(t, FindMnemonic(bar->items, ch));
    return;
  }
  const size_t deepest = t.levels.size() - 1;
  int i = FindMnemonic(t.levels[deepest].items, ch);
  if (i >= 0) Activate(t, deepest, i);
}

}  // namespace

// Keys go to the menu whichever window has the focus.
bool MenuTakesKey(MenuTrack& t, const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      TranslateMessage(&msg);  // the mnemonics come as characters
      OnKey(t, static_cast<UINT>(msg.wParam));
      return true;
    case WM_CHAR:
    case WM_SYSCHAR: OnChar(t, static_cast<char16_t>(msg.wParam)); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    default: return false;
  }
}

}  // namespace kiv::platform::menu
