#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/Base.h"
#include "platform/Menu.h"
#include "platform/Win.h"

namespace {

using kiv::platform::menu::BuildMenuTemplate;
using kiv::platform::menu::MenuTemplateItem;

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hBar = CreateMenu();
    m_hFile = CreatePopupMenu();
    AppendMenuW(m_hFile, MF_STRING, 101, u"&Open...");
    AppendMenuW(m_hFile, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m_hFile, MF_STRING | MF_GRAYED, 102, u"E&xit");
    m_hRecent = CreatePopupMenu();
    AppendMenuW(m_hRecent, MF_STRING, 201, u"one.xml");
    AppendMenuW(m_hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hRecent), u"&Recent");
    AppendMenuW(m_hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hFile), u"&File");
    AppendMenuW(m_hBar, MF_STRING, 300, u"&About");
  }
  void TearDown() override { DestroyMenu(m_hBar); }
  std::u16string Text(HMENU h, UINT item, UINT flags, int cch = 256) {
    WCHAR buf[256];
    int n = GetMenuStringW(h, item, buf, cch, flags);
    return std::u16string(buf, static_cast<size_t>(n));
  }
  HMENU m_hBar, m_hFile, m_hRecent;
};

TEST_F(Menus, QueriesByPositionAndByCommand) {
  EXPECT_EQ(GetMenuItemCount(m_hBar), 2);
  EXPECT_EQ(GetMenuItemCount(m_hFile), 4);
  EXPECT_EQ(GetSubMenu(m_hBar, 0), m_hFile);
  EXPECT_EQ(GetSubMenu(m_hBar, 1), nullptr);
  struct Case {
    HMENU menu;
    int pos;
    UINT id;
  } ids[] = {{m_hBar, 0, 0xFFFFFFFFu}, {m_hBar, 1, 300},          {m_hFile, 0, 101},
             {m_hFile, 1, 0},          {m_hFile, 3, 0xFFFFFFFFu}, {m_hFile, 9, 0xFFFFFFFFu}};
  for (const auto& c : ids) EXPECT_EQ(GetMenuItemID(c.menu, c.pos), c.id) << c.pos;
  EXPECT_EQ(Text(m_hBar, 0, MF_BYPOSITION), u"&File");
  EXPECT_EQ(Text(m_hBar, 201, MF_BYCOMMAND), u"one.xml");  // found in a submenu
  EXPECT_EQ(Text(m_hFile, 0, MF_BYPOSITION, 4), u"&Op");   // cut to the buffer
  EXPECT_EQ(GetMenuStringW(m_hFile, 0, nullptr, 0, MF_BYPOSITION), 8);
  EXPECT_EQ(Text(m_hFile, 1, MF_BYPOSITION), u"");
  EXPECT_EQ(GetMenuStringW(m_hBar, 999, nullptr, 0, MF_BYCOMMAND), 0);
}

TEST_F(Menus, ItemInfoAndEnabling) {
  MENUITEMINFOW mii{};
  mii.cbSize = sizeof(mii);
  mii.fMask = MIIM_SUBMENU | MIIM_TYPE;
  ASSERT_TRUE(GetMenuItemInfoW(m_hBar, 0, TRUE, &mii));
  EXPECT_EQ(mii.hSubMenu, m_hFile);
  EXPECT_EQ(mii.fType, MFT_STRING);
  EXPECT_EQ(mii.cch, 5u);  // no buffer: the length
  WCHAR buf[3];
  mii.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
  mii.dwTypeData = buf;
  mii.cch = 3;
  ASSERT_TRUE(GetMenuItemInfoW(m_hBar, 102, FALSE, &mii));
  EXPECT_EQ(std::u16string(buf), u"E&");
  EXPECT_EQ(mii.cch, 2u);
  EXPECT_EQ(mii.wID, 102u);
  EXPECT_EQ(mii.fState, MF_GRAYED);
  mii.fMask = MIIM_TYPE;
  mii.dwTypeData = nullptr;
  ASSERT_TRUE(GetMenuItemInfoW(m_hFile, 1, TRUE, &mii));
  EXPECT_EQ(mii.fType, MFT_SEPARATOR);
  EXPECT_FALSE(GetMenuItemInfoW(m_hFile, 99, TRUE, &mii));
  EXPECT_EQ(EnableMenuItem(m_hBar, 102, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(m_hFile, 0, MF_BYPOSITION | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(GetMenuState(m_hFile, 0, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(m_hBar, 4242, MF_BYCOMMAND), -1);
}

TEST_F(Menus, ItemInfoRecordsOfAnotherLayoutAreRefused) {
  struct SCase {
    UINT cbSize;
    bool bAccepted;
  };
  const SCase cases[] = {{sizeof(MENUITEMINFOW), true},
                         {offsetof(MENUITEMINFOW, hbmpItem), true},  // the older record without the item bitmap
                         {48, false},                                // the 32-bit record
                         {0, false},
                         {sizeof(MENUITEMINFOW) + 8, false}};
  for (const SCase& c : cases) {
    MENUITEMINFOW mii{};
    mii.cbSize = c.cbSize;
    mii.fMask = MIIM_SUBMENU | MIIM_BITMAP;
    SetLastError(0);
    EXPECT_EQ(GetMenuItemInfoW(m_hBar, 0, TRUE, &mii) != FALSE, c.bAccepted) << c.cbSize;
    EXPECT_EQ(mii.hSubMenu, c.bAccepted ? m_hFile : nullptr) << c.cbSize;
    if (!c.bAccepted) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
  }
}

TEST_F(Menus, DestroyingAMenuDestroysItsSubmenus) {
  HMENU bar = CreateMenu(), sub = CreatePopupMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub");
  EXPECT_TRUE(IsMenu(sub));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(sub));
  SetLastError(0);
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  EXPECT_FALSE(AppendMenuW(bar, MF_STRING, 1, u"x"));
  EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
}

TEST_F(Menus, TemplatesRoundTripThroughLoadMenuIndirect) {
  std::vector<MenuTemplateItem> items = {
      {u"&File",
       0,
       MF_POPUP,
       {{u"&Open...", 1001, 0, {}}, {u"", 0, MF_SEPARATOR, {}}, {u"E&xit", 1002, MF_GRAYED, {}}}},
      {u"&Help", 0, MF_POPUP, {{u"&About", 1003, 0, {}}}},
  };
  std::vector<BYTE> bytes = BuildMenuTemplate(items);
  HMENU menu = LoadMenuIndirectW(bytes.data());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 1001u);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(file, 1002, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(Text(menu, 1003, MF_BYCOMMAND), u"&About");
  DestroyMenu(menu);
  // A truncated template is refused.
  std::vector<BYTE> cut(bytes.begin(), bytes.begin() + 9);
  SetLastError(0);
  EXPECT_EQ(kiv::platform::menu::LoadMenuTemplate(cut.data(), cut.size()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

// The menu objects hold text items, separators and popups only: a template
// with a bitmap or owner-drawn item, a popup or not, at any depth, is refused
// and leaves no menu behind.
TEST(MenuTemplates, AnItemTheMenusCannotHoldRefusesTheTemplate) {
  struct Case {
    const char* name;
    std::vector<MenuTemplateItem> items;
  };
  const std::vector<MenuTemplateItem> plain = {{u"&Open", 1, 0, {}}};
  const Case cases[] = {
      {"bitmap popup", {{u"&File", 0, MF_POPUP | MF_BITMAP, plain}}},
      {"owner-drawn popup", {{u"&File", 0, MF_POPUP | MF_OWNERDRAW, plain}, {u"&About", 2, 0, {}}}},
      {"bitmap item", {{u"&File", 0, MF_POPUP, {{u"&Open", 1, MF_BITMAP, {}}}}}},
      {"owner-drawn item after a popup", {{u"&File", 0, MF_POPUP, plain}, {u"&About", 2, MF_OWNERDRAW, {}}}},
      {"nested bitmap popup",
       {{u"&File", 0, MF_POPUP, {{u"&Open", 1, 0, {}}, {u"&Recent", 0, MF_POPUP | MF_BITMAP, plain}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BYTE> bytes = BuildMenuTemplate(c.items);
    const size_t live = kiv::platform::LiveHandleCount();
    SetLastError(0);
    EXPECT_EQ(kiv::platform::menu::LoadMenuTemplate(bytes.data(), bytes.size()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    SetLastError(0);
    EXPECT_EQ(LoadMenuIndirectW(bytes.data()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(kiv::platform::LiveHandleCount(), live);
  }
}

}  // namespace
