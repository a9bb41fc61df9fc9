// Menu objects: items by position or by command (searching submenus), their
// type, state, id, submenu and text.

#include <algorithm>
#include <cstddef>
#include <functional>

#include "platform/base/Errors.h"
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuObject.h"
#include "platform/win/WindowClass.h"

namespace kiv::platform::menu {
namespace {

// Entry points use this to report a bad handle through the last error. The returned pointer keeps
// the menu object alive while the caller holds it.
std::shared_ptr<MenuObject> Lookup(HMENU hMenu) {
  auto m = HandleCast<MenuObject>(hMenu, HandleKind::Menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

// The item named by position, or by command anywhere below the menu.
MenuItem* FindItem(HMENU hMenu, UINT item, bool byPosition, HMENU* pOwner = nullptr, size_t* pIndex = nullptr) {
  // A handle that no longer names a menu is passed over without setting the last error, so a stale
  // submenu met during a search leaves it as it was.
  auto m = HandleCast<MenuObject>(hMenu, HandleKind::Menu);
  if (!m) return nullptr;
  if (byPosition) {
    if (item >= m->items.size()) return nullptr;
    if (pOwner) *pOwner = hMenu;
    if (pIndex) *pIndex = item;
    // The pointer leads into the menu's vector: adding or removing items there makes it dangle, so
    // callers use it before any such change.
    return &m->items[item];
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    // Depth first, in item order. An item with a submenu can't match by command itself; the search
    // enters it instead. With items {popup {1, 2}, 3}, command 2 gives the popup's handle as owner
    // and index 1. With duplicate ids the first one met wins.
    if (it.hSubMenu) {
      if (MenuItem* found = FindItem(it.hSubMenu, item, false, pOwner, pIndex)) return found;
    } else if (it.wID == item && !(it.fType & MFT_SEPARATOR)) {
      if (pOwner) *pOwner = hMenu;
      if (pIndex) *pIndex = i;
      return &it;
    }
  }
  return nullptr;
}

// Builds an item from AppendMenuW-style flags without touching the menu, so a refused item leaves
// the menu unchanged.
bool MakeItem(UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem, MenuItem& out) {
  if (uFlags & (MF_BITMAP | MF_OWNERDRAW)) {
    SetLastError(ERROR_INVALID_FLAGS);  // only text items and separators are drawn by the layer
    return false;
  }
  out = MenuItem{};
  // Type and state bits are kept apart, and other flags are dropped. MF_POPUP isn't kept either: a
  // non-null hSubMenu is what marks a popup. Flags 0x809 give type 0x800 and state 0x9.
  out.fType = uFlags & (MFT_SEPARATOR | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RIGHTJUSTIFY);
  out.fState = uFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
  if (uFlags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(uIDNewItem);
    // With MF_POPUP the id argument is really a menu handle, which must name a live menu.
    if (!Lookup(sub)) return false;
    out.hSubMenu = sub;
  } else {
    out.wID = static_cast<UINT>(uIDNewItem);
  }
  if (!(uFlags & MF_SEPARATOR) && lpNewItem) out.sText = win::View(lpNewItem);
  return true;
}

// The handle is unregistered before the submenus are visited, so a menu met again further down no
// longer resolves and the recursion stops there. The local pointer keeps the items alive for the
// loop.
void DestroyTree(HMENU hMenu) {
  auto m = HandleCast<MenuObject>(hMenu, HandleKind::Menu);
  if (!m) return;
  UnregisterHandle(reinterpret_cast<uintptr_t>(hMenu));
  for (auto& it : m->items)
    if (it.hSubMenu) DestroyTree(it.hSubMenu);
}

// A null buffer asks for the full length. Otherwise cch counts the terminator too: five characters
// with cch 4 copy three, write the NUL at index 3 and return 3. With cch of 0 or less nothing is
// written.
int CopyText(const std::u16string& s, LPWSTR buf, int cch) {
  if (!buf) return static_cast<int>(s.size());
  if (cch <= 0) return 0;
  size_t n = std::min<size_t>(s.size(), static_cast<size_t>(cch - 1));
  std::copy_n(s.data(), n, buf);
  buf[n] = 0;
  return static_cast<int>(n);
}

}  // namespace

// Unlike Lookup, this leaves the last error alone, as a bad handle is an ordinary answer here.
bool IsMenuHandle(HMENU hMenu) { return HandleCast<MenuObject>(hMenu, HandleKind::Menu) != nullptr; }

}  // namespace kiv::platform::menu

using kiv::platform::RegisterHandle;
using kiv::platform::ToHandle;
using kiv::platform::menu::CopyText;
using kiv::platform::menu::DestroyTree;
using kiv::platform::menu::FindItem;
using kiv::platform::menu::IsMenuHandle;
using kiv::platform::menu::Lookup;
using kiv::platform::menu::MakeItem;
using kiv::platform::menu::MenuItem;
using kiv::platform::menu::MenuObject;

HMENU CreateMenu() { return ToHandle<HMENU>(RegisterHandle(std::make_shared<MenuObject>(false))); }

HMENU CreatePopupMenu() { return ToHandle<HMENU>(RegisterHandle(std::make_shared<MenuObject>(true))); }

// Takes all submenus still reachable through the items with it; detach one with RemoveMenu first
// to keep it.
BOOL DestroyMenu(HMENU hMenu) {
  if (!Lookup(hMenu)) return FALSE;
  DestroyTree(hMenu);
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return IsMenuHandle(hMenu) ? TRUE : FALSE; }

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  auto m = Lookup(hMenu);
  MenuItem item;
  if (!m || !MakeItem(uFlags, uIDNewItem, lpNewItem, item)) return FALSE;
  m->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  auto m = Lookup(hMenu);
  MenuItem item;
  if (!m || !MakeItem(uFlags & ~MF_BYPOSITION, uIDNewItem, lpNewItem, item)) return FALSE;
  HMENU owner = hMenu;
  size_t index = m->items.size();
  // A position past the end is clamped, so 10 in a menu of three items inserts at index 3, which
  // appends.
  if (uFlags & MF_BYPOSITION) {
    index = std::min<size_t>(uPosition, m->items.size());
  } else if (!FindItem(hMenu, uPosition, false, &owner, &index)) {
    index = m->items.size();  // no such command: appended, as the platform does
    owner = hMenu;
  }
  // The owner may be a submenu at any depth: the new item goes in front of the command found, in
  // that command's own menu.
  auto target = Lookup(owner);
  target->items.insert(target->items.begin() + static_cast<ptrdiff_t>(index), std::move(item));
  return TRUE;
}

// Shared by DeleteMenu and RemoveMenu, which differ only in what happens to the item's submenu. By
// command, the item may be erased from a nested menu rather than from hMenu.
static BOOL RemoveItem(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroySub) {
  if (!Lookup(hMenu)) return FALSE;
  HMENU owner = nullptr;
  size_t index = 0;
  MenuItem* it = FindItem(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0, &owner, &index);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // Read before the erase, which leaves the item pointer dangling.
  HMENU sub = it->hSubMenu;
  auto m = Lookup(owner);
  m->items.erase(m->items.begin() + static_cast<ptrdiff_t>(index));
  if (destroySub && sub) DestroyTree(sub);
  return TRUE;
}

// Destroys the item's submenu as well, while RemoveMenu leaves that handle valid, for use
// elsewhere or a later DestroyMenu.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return RemoveItem(hMenu, uPosition, uFlags, true); }
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return RemoveItem(hMenu, uPosition, uFlags, false); }

int GetMenuItemCount(HMENU hMenu) {
  auto m = Lookup(hMenu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
  if (!Lookup(hMenu) || nPos < 0) return 0xFFFFFFFFu;
  MenuItem* it = FindItem(hMenu, static_cast<UINT>(nPos), true);
  // An item that opens a submenu has no command id, so it gives the same value as a missing
  // position.
  if (!it || it->hSubMenu) return 0xFFFFFFFFu;
  return it->wID;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  if (!Lookup(hMenu) || nPos < 0) return nullptr;
  MenuItem* it = FindItem(hMenu, static_cast<UINT>(nPos), true);
  return it ? it->hSubMenu : nullptr;
}

// Returns the characters copied without the terminator, or the full length for a null buffer. 0
// stands both for an empty text and for a missing item.
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
  if (!Lookup(hMenu)) return 0;
  MenuItem* it = FindItem(hMenu, uIDItem, (flags & MF_BYPOSITION) != 0);
  if (!it) return 0;
  if (lpString && cchMax > 0) lpString[0] = 0;
  return CopyText(it->sText, lpString, cchMax);
}

// A record of another layout (the 32-bit one, say) is refused: writing this
// platform's fields into it would run past its end.
static bool IsKnownItemInfoSize(UINT cbSize) {
  // Two layouts are accepted: the full record and the shorter one that ends just before hbmpItem.
  return cbSize == sizeof(MENUITEMINFOW) || cbSize == offsetof(MENUITEMINFOW, hbmpItem);
}

BOOL GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW lpmii) {
  if (!lpmii || !IsKnownItemInfoSize(lpmii->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!Lookup(hmenu)) return FALSE;
  MenuItem* it = FindItem(hmenu, item, fByPosition != FALSE);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  UINT mask = lpmii->fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) lpmii->fType = it->fType;
  if (mask & MIIM_STATE) lpmii->fState = it->fState;
  if (mask & MIIM_ID) lpmii->wID = it->wID;
  if (mask & MIIM_SUBMENU) lpmii->hSubMenu = it->hSubMenu;
  if (mask & MIIM_DATA) lpmii->dwItemData = it->dwItemData;
  // Items store no check mark bitmaps, so a request for them is answered with null.
  if (mask & MIIM_CHECKMARKS) lpmii->hbmpChecked = lpmii->hbmpUnchecked = nullptr;
  // The shorter record has no room for this field.
  if ((mask & MIIM_BITMAP) && lpmii->cbSize == sizeof(MENUITEMINFOW)) lpmii->hbmpItem = nullptr;
  // MIIM_TYPE asks for type and text together, but a separator has no text to give. MIIM_FTYPE
  // alone returns the type only.
  bool text = (mask & MIIM_STRING) || ((mask & MIIM_TYPE) && !(it->fType & MFT_SEPARATOR));
  if (text) {
    // On entry cch is the buffer's size with the terminator, on return the characters copied:
    // "Open" with cch 3 gives "Op" and cch 2. A null buffer gets the full length, here 4, to size
    // one by.
    if (lpmii->dwTypeData)
      lpmii->cch = static_cast<UINT>(CopyText(it->sText, lpmii->dwTypeData, static_cast<int>(lpmii->cch)));
    else
      lpmii->cch = static_cast<UINT>(it->sText.size());
  }
  return TRUE;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  if (!Lookup(hMenu)) return 0xFFFFFFFFu;
  MenuItem* it = FindItem(hMenu, uId, (uFlags & MF_BYPOSITION) != 0);
  if (!it) return 0xFFFFFFFFu;
  UINT state = it->fType | it->fState;
  if (it->hSubMenu) {
    auto sub = Lookup(it->hSubMenu);
    // For a popup the item count sits above the low byte, so higher type and state bits are masked
    // off first or they would mix with it. A checked popup of three items gives 0x300 | 0x10 |
    // 0x08 = 0x318.
    state = (static_cast<UINT>(sub ? sub->items.size() : 0) << 8) | MF_POPUP | (state & 0xFF);
  }
  return state;
}

// Returns the earlier grayed and disabled bits, so 0 means the item was enabled and -1 that there
// is none.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  if (!Lookup(hMenu)) return -1;
  MenuItem* it = FindItem(hMenu, uIDEnableItem, (uEnable & MF_BYPOSITION) != 0);
  if (!it) return -1;
  UINT old = it->fState & (MF_GRAYED | MF_DISABLED);
  // MF_ENABLED is 0, so enabling means clearing both bits; the others survive. State 0x9 with
  // MF_ENABLED becomes 0x8, and 1 is returned.
  it->fState = (it->fState & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

// Returns the earlier check bit, 0 or 8, and 0xFFFFFFFF when the item isn't found. MF_UNCHECKED is
// 0, so passing it clears the mark.
DWORD CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck) {
  if (!Lookup(hmenu)) return 0xFFFFFFFFu;
  MenuItem* it = FindItem(hmenu, uIDCheckItem, (uCheck & MF_BYPOSITION) != 0);
  if (!it) return 0xFFFFFFFFu;
  DWORD old = it->fState & MF_CHECKED;
  it->fState = (it->fState & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return old;
}

HMENU GetSystemMenu(HWND, BOOL) { return nullptr; }
