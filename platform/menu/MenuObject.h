/*
 * Holds a menu as a handle object with an ordered list of items, which refer to submenus by HMENU,
 * so nested menus are reached through handle lookup.
 */
#pragma once
// The record behind an HMENU. Internal to platform/menu.

#include <string>
#include <vector>

#include "platform/base/Handles.h"
#include "platform/menu/MenuDefs.h"
#include "platform/win/WindowMenuBar.h"

namespace kiv::platform::menu {

struct MenuItem {
  UINT fType = MFT_STRING;
  UINT fState = 0;
  UINT wID = 0;
  // Non-null marks the item as a popup.
  HMENU hSubMenu = nullptr;
  ULONG_PTR dwItemData = 0;
  std::u16string sText;
};

class MenuObject : public HandleObject {
 public:
  explicit MenuObject(bool bPopup) : HandleObject(HandleKind::Menu), bPopup(bPopup) {}
  bool bPopup;
  std::vector<MenuItem> items;
};

}  // namespace kiv::platform::menu
