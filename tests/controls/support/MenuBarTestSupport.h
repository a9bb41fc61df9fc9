#pragma once
// What the menu bar tests share: a native menu of three root menus with a
// separator and two levels of submenus, and a frame whose host window holds
// that menu and a menu bar named "main.manu", with the popups' items found
// at screen points.

#include <memory>

#include "controls/menubar/KivUIMenuBar.h"
#include "controls/menubar/KivUIMenuPanelWindow.h"
#include "platform/Menu.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace kiv::test {

using Kiv::UX::UI::Panel::CKivUIMenuBar;
using MenuPanelWindow = CKivUIMenuBar::CMenuPanelWindow;

// "&File": "&Open" 101, a separator, "&Recent" (submenu: "One" 201, "&More"
// (submenu: "Deep" 301)), "E&xit" 102; "&Edit": "&Copy" 111; "&Help":
// "&About" 121.
HMENU BuildTestMenu();

// The centre of the item's rectangle in screen coordinates.
POINT ItemCenterOnScreen(const CKivUIMenuBar::CMenuItemInfo& item);

class MenuBarFrameTest : public ControlFrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void ClickAt(POINT ptScreen);
  void HoverAt(POINT ptScreen);
  void ClickRootItem(int nIndex) { ClickAt(ItemCenterOnScreen(m_pBar->GetMenuItems()[nIndex])); }
  // The open popup of a level: 0 the bar's, 1 its child, 2 the child's child.
  MenuPanelWindow* Popup(int nLevel) const;
  HWND PopupWindow(int nLevel) const;
  int CommandsSeen(WPARAM* pwParam = nullptr, LPARAM* plParam = nullptr) const;

  HMENU m_hMenu = nullptr;
  std::shared_ptr<CKivUIMenuBar> m_pBar;
};

}  // namespace kiv::test
