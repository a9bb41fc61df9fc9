#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/EditCommands.h"
#include "platform/menu/MenuApi.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// The items are the messages they send, Select All EM_SETSEL over the whole text.
struct EditMenuItem {
  UINT nCommand;
  const char16_t* pszText;  // null: a separator
  bool EditAbilities::*pCan;
};

constexpr EditMenuItem kEditMenu[] = {
    {WM_UNDO, u"&Undo", &EditAbilities::bUndo},
    {0, nullptr, nullptr},
    {WM_CUT, u"Cu&t", &EditAbilities::bCut},
    {WM_COPY, u"&Copy", &EditAbilities::bCopy},
    {WM_PASTE, u"&Paste", &EditAbilities::bPaste},
    {WM_CLEAR, u"&Delete", &EditAbilities::bDelete},
    {0, nullptr, nullptr},
    {EM_SETSEL, u"Select &All", &EditAbilities::bSelectAll},
};

HMENU MakeEditMenu(const EditAbilities& can) {
  HMENU hMenu = CreatePopupMenu();
  if (!hMenu) return nullptr;
  for (const EditMenuItem& item : kEditMenu) {
    if (!item.pszText)
      AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuW(hMenu, MF_STRING | (can.*item.pCan ? 0u : MF_GRAYED), item.nCommand, item.pszText);
  }
  return hMenu;
}

POINT MenuPoint(HWND hwnd, LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (pt.x == -1 && pt.y == -1) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(hwnd, &pt);
  }
  return pt;
}

}  // namespace

void EditContextMenu(HWND hwnd, const EditState& st, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  HMENU hMenu = MakeEditMenu(EditCan(hwnd, st));
  if (!hMenu) return;
  POINT pt = MenuPoint(hwnd, lParam);
  // The menu runs a loop of its own, in which anything may happen to the
  // box: from here on only its handle is used.
  UINT nCommand = static_cast<UINT>(TrackPopupMenu(
      hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hwnd, nullptr));
  DestroyMenu(hMenu);
  if (!nCommand || !IsWindow(hwnd)) return;
  if (nCommand == EM_SETSEL)
    SendMessageW(hwnd, EM_SETSEL, 0, -1);
  else
    SendMessageW(hwnd, nCommand, 0, 0);
}

}  // namespace kiv::platform::controls
