#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class PopupMenu : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    owner = Top("Owner", {0, 0, 400, 300});
    menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 101, u"First");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 102, u"Second");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 103, u"Grayed");
  }
  void TearDown() override {
    hl::SetIdleHandler(nullptr);
    DestroyMenu(menu);
    WinTest::TearDown();
  }
  std::vector<UINT> Commands() {
    std::vector<UINT> ids;
    for (const auto& r : Log().Of(WM_COMMAND))
      if (r.hwnd == owner) ids.push_back(LOWORD(r.wParam));
    return ids;
  }
  HWND owner = nullptr;
  HMENU menu = nullptr;
};

// The popup opens at (100, 100); items are one text line plus padding high.
constexpr int kX = 100, kY = 100;

TEST_F(PopupMenu, AClickOnAnItemPostsItsCommandGrayedItemsCannotBeChosen) {
  RECT probe{0, 0, 0, 0};
  Script({[&] {
            HWND popup = WindowFromPoint(POINT{kX + 10, kY + 10});
            ASSERT_NE(popup, owner);
            GetClientRect(popup, &probe);
            // The grayed item is the last one: a click there keeps the menu open.
            hl::Click(kX + 20, kY + probe.bottom - 6);
          },
          [&] { hl::Click(kX + 20, kY + 8); }});
  Log().Clear();
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTBUTTON, kX, kY, 0, owner, nullptr));
  EXPECT_TRUE(Commands().empty());  // posted, not yet handled
  Pump();
  EXPECT_EQ(Commands(), std::vector<UINT>{101});
  EXPECT_EQ(Log().Of(WM_INITMENUPOPUP).size(), 1u);
}

TEST_F(PopupMenu, KeysReturnTheCommandAndEscapeOrAClickElsewhereDismiss) {
  Script({[] {
    hl::KeyDown(VK_DOWN);
    hl::KeyDown(VK_DOWN);
    hl::KeyDown(VK_RETURN);
  }});
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, kX, kY, 0, owner, nullptr), 102);
  Pump();
  EXPECT_TRUE(Commands().empty());
  Script({[] { hl::KeyDown(VK_ESCAPE); }});
  EXPECT_FALSE(TrackPopupMenu(menu, TPM_RETURNCMD, kX, kY, 0, owner, nullptr));
  Script({[] { hl::Click(5, 5); }});
  EXPECT_FALSE(TrackPopupMenu(menu, 0, kX, kY, 0, owner, nullptr));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x1234), 0, kX, kY, 0, owner, nullptr));
}

// Under a window manager whose focus follows the pointer, the focus leaves
// every window of the program as the pointer moves onto the popup, and the
// program stays active: the menu stays open and takes the click.
TEST_F(PopupMenu, AFocusLossToNoWindowWithThePointerOverThePopupLeavesTheMenuOpen) {
  HWND popup = nullptr;
  Script({[&] {
            hl::MouseMove(kX + 20, kY + 8);
            popup = WindowFromPoint(POINT{kX + 20, kY + 8});
            SetFocus(nullptr);
          },
          [&] {
            EXPECT_TRUE(IsWindowVisible(popup)) << "the focus loss ended the menu";
            hl::Click(kX + 20, kY + 8);
          }});
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, kX, kY, 0, owner, nullptr), 101);
  EXPECT_NE(popup, owner);
}

TEST_F(PopupMenu, EnableMenuItemGraysAndSetMenuNullRestores) {
  EXPECT_EQ(EnableMenuItem(menu, 101, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_TRUE(GetMenuState(menu, 101, MF_BYCOMMAND) & MF_GRAYED);
  Script({[] { hl::Click(kX + 20, kY + 8); }, [] { hl::KeyDown(VK_ESCAPE); }});
  EXPECT_FALSE(TrackPopupMenu(menu, TPM_RETURNCMD, kX, kY, 0, owner, nullptr));
  EnableMenuItem(menu, 101, MF_BYCOMMAND | MF_ENABLED);
  EXPECT_FALSE(GetMenuState(menu, 101, MF_BYCOMMAND) & MF_GRAYED);

  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), u"File");
  SetMenu(owner, bar);
  RECT withMenu, without, restored;
  GetClientRect(owner, &withMenu);
  ASSERT_TRUE(SetMenu(owner, nullptr));
  EXPECT_EQ(GetMenu(owner), nullptr);
  GetClientRect(owner, &without);
  EXPECT_EQ(without.bottom - withMenu.bottom, GetSystemMetrics(SM_CYMENU));
  ASSERT_TRUE(SetMenu(owner, bar));
  GetClientRect(owner, &restored);
  EXPECT_EQ(restored.bottom, withMenu.bottom);
  EXPECT_EQ(GetMenu(owner), bar);
  SetMenu(owner, nullptr);
  DestroyMenu(bar);
}

// The last item of the menu opens a submenu with one command.
class PopupSubmenu : public PopupMenu {
 protected:
  void SetUp() override {
    PopupMenu::SetUp();
    sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 111, u"Inner");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub");
  }
  std::vector<HWND> Popups() {
    std::vector<HWND> out;
    for (HWND h = GetWindow(owner, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT))
      if (h != owner && IsWindowVisible(h)) out.push_back(h);
    return out;
  }
  HMENU sub = nullptr;
};

struct SubmenuKeys {
  const char* sName;
  std::vector<UINT> keys;
  BOOL nResult;  // TPM_RETURNCMD: the command, FALSE for none
};

TEST_F(PopupSubmenu, RightOpensASubmenuLeftAndEscapeCloseItAlone) {
  const SubmenuKeys cases[] = {
      {"Right opens the submenu on its first item", {VK_UP, VK_RIGHT, VK_RETURN}, 111},
      {"Enter opens it too", {VK_UP, VK_RETURN, VK_RETURN}, 111},
      {"Left closes the submenu, Escape the menu", {VK_UP, VK_RIGHT, VK_LEFT, VK_ESCAPE}, FALSE},
      {"Escape closes the submenu only", {VK_UP, VK_RIGHT, VK_ESCAPE, VK_UP, VK_UP, VK_RETURN}, 102},
      {"Right on a command does nothing", {VK_DOWN, VK_RIGHT, VK_RETURN}, 101},
  };
  for (const SubmenuKeys& c : cases) {
    SCOPED_TRACE(c.sName);
    Script({[&] {
      for (UINT vk : c.keys) {
        hl::KeyDown(vk);
        hl::KeyUp(vk);
      }
    }});
    Log().Clear();
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, kX, kY, 0, owner, nullptr), c.nResult);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Log().Of(WM_ENTERMENULOOP).size(), 1u);
    ASSERT_EQ(Log().Of(WM_EXITMENULOOP).size(), 1u);
    EXPECT_EQ(Log().Of(WM_EXITMENULOOP)[0].wParam, WPARAM{TRUE}) << "a popup menu's loop";
  }
}

TEST_F(PopupSubmenu, HoverOpensTheSubmenuWhoseCommandIsChosenByAClick) {
  size_t shown = 0;
  Script({[&] {
            RECT rc;
            GetWindowRect(Popups().at(0), &rc);
            hl::MouseMove(kX + 20, rc.bottom - 8);  // the last item
          },
          [&] {
            shown = Popups().size();
            ASSERT_EQ(shown, 2u);
            RECT rc;
            GetWindowRect(Popups().at(0), &rc);
            hl::Click(rc.left + 20, rc.top + 8);
          }});
  Log().Clear();
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, kX, kY, 0, owner, nullptr), 111);
  EXPECT_EQ(shown, 2u);
  EXPECT_EQ(Log().Of(WM_INITMENUPOPUP).size(), 2u);
}

}  // namespace
}  // namespace kiv::test
