/*
 * Loads menus from the "menus" resource module and compares them with the expected contents.
 * Shape() turns a loaded menu into one line of text, so a whole tree is checked by one string
 * comparison. The failure tests cover a missing resource, with its error code, and a template that
 * is cut short at every possible length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivres/menus.h"
#include "platform/Base.h"
#include "platform/Menu.h"
#include "platform/Res.h"

namespace {

using kiv::platform::GetResourceModuleHandle;
using kiv::platform::menu::BuildMenuTemplate;
using kiv::platform::menu::LoadMenuTemplate;
using kiv::platform::menu::MenuTemplateItem;

// What data/main_menu.bin holds.
const std::vector<MenuTemplateItem> kMainMenu = {
    {u"&File", 0, MF_POPUP, {{u"&Open...", 1001, 0, {}}, {u"", 0, 0, {}}, {u"E&xit", 1002, MF_GRAYED, {}}}},
    {u"&Help", 0, MF_POPUP, {{u"&About", 1003, MF_CHECKED, {}}}},
};
constexpr char16_t kMainMenuShape[] = u"&File{&Open...=1001 - E&xit=1002g} &Help{&About=1003c}";

// A menu as one line: items by position, a popup's items in braces, "-" for a
// separator, g and c for grayed and checked items.
std::u16string Shape(HMENU hMenu) {
  // Calls itself for each popup, so nesting of any depth comes out as nested braces. A separator
  // or a popup ends its turn early and gets no "=id" part.
  std::u16string s;
  for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
    if (i) s += u' ';
    const UINT state = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      s += u'-';
      continue;
    }
    WCHAR text[64];
    // The count returned leaves out the terminator; a text of more than 63 characters would be cut
    // to fit the buffer.
    const int n = GetMenuStringW(hMenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    s.append(text, static_cast<size_t>(n));
    if (HMENU hSub = GetSubMenu(hMenu, i)) {
      s += u'{' + Shape(hSub) + u'}';
      continue;
    }
    s += u'=';
    for (char ch : std::to_string(GetMenuItemID(hMenu, i))) s += static_cast<char16_t>(ch);
    if (state & MF_GRAYED) s += u'g';
    if (state & MF_CHECKED) s += u'c';
  }
  return s;
}

HINSTANCE Menus() { return GetResourceModuleHandle(u"menus"); }

TEST(LoadMenu, LoadsATemplateById) {
  ASSERT_NE(Menus(), nullptr);
  HRSRC hRes = FindResourceW(Menus(), MAKEINTRESOURCEW(IDM_MAIN), RT_MENU);
  ASSERT_NE(hRes, nullptr);
  const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(Menus(), hRes)));
  // Compares the stored bytes with the builder's output, so the resource and kMainMenu have to
  // change together, and kMainMenuShape with them.
  EXPECT_EQ(std::vector<BYTE>(p, p + SizeofResource(Menus(), hRes)), BuildMenuTemplate(kMainMenu));

  HMENU hMenu = LoadMenuW(Menus(), MAKEINTRESOURCEW(IDM_MAIN));
  ASSERT_NE(hMenu, nullptr);
  EXPECT_EQ(Shape(hMenu), kMainMenuShape);
  // Each load is a menu of its own.
  HMENU hAgain = LoadMenuW(Menus(), MAKEINTRESOURCEW(IDM_MAIN));
  EXPECT_NE(hAgain, hMenu);
  EXPECT_TRUE(DestroyMenu(hMenu));
  // The second menu must survive the destruction of the first.
  EXPECT_EQ(Shape(hAgain), kMainMenuShape);
  EXPECT_TRUE(DestroyMenu(hAgain));
}

TEST(LoadMenu, LoadsATemplateByNameInAnyCase) {
  for (const char16_t* pszName : {u"Context", u"CONTEXT", u"context"}) {
    HMENU hMenu = LoadMenuW(Menus(), pszName);
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(Shape(hMenu), u"&Copy=2001 &Paste=2002");
    DestroyMenu(hMenu);
  }
}

TEST(LoadMenu, AMissingMenuFailsWithTheLookupsError) {
  const struct {
    HINSTANCE hModule;
    LPCWSTR pszName;
    DWORD dwError;
  } kCases[] = {
      {nullptr, MAKEINTRESOURCEW(IDM_MAIN), ERROR_RESOURCE_TYPE_NOT_FOUND},  // the program has no menus
      {Menus(), MAKEINTRESOURCEW(999), ERROR_RESOURCE_NAME_NOT_FOUND},
      {Menus(), u"Nothing", ERROR_RESOURCE_NAME_NOT_FOUND},
      {reinterpret_cast<HINSTANCE>(0x5A5A0), MAKEINTRESOURCEW(IDM_MAIN), ERROR_INVALID_HANDLE},
  };
  for (const auto& c : kCases) {
    // Cleared for each row, so an error left by the row before cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(LoadMenuW(c.hModule, c.pszName), nullptr);
    EXPECT_EQ(GetLastError(), c.dwError) << c.dwError;
  }
}

TEST(LoadMenu, ATemplateThatDoesNotParseFails) {
  // IDM_CUT stops short of its last terminator: reading on would leave the
  // resource.
  for (UINT nId : {IDM_CUT, IDM_EMPTY}) {
    SetLastError(0);
    EXPECT_EQ(LoadMenuW(Menus(), MAKEINTRESOURCEW(nId)), nullptr) << nId;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << nId;
  }
}

TEST(LoadMenu, NoPrefixOfATemplateReadsPastItsEnd) {
  const std::vector<BYTE> bytes = BuildMenuTemplate(kMainMenu);
  for (size_t n = 0; n < bytes.size(); ++n) {
    // The copy has no spare bytes behind it, so a read past n leaves the allocation, where a
    // memory checker can see it.
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));  // exactly n bytes
    // data() of an empty vector may be null; the full buffer stands in, so that length 0 is tested
    // with a valid pointer.
    HMENU hMenu = LoadMenuTemplate(cut.empty() ? bytes.data() : cut.data(), n);
    // Lengths 0 to 3 cut the header itself. From 5 on the items have begun but the last one is not
    // complete, so the load has to fail.
    if (n == 4) {  // the header alone is a template without items
      ASSERT_NE(hMenu, nullptr);
      EXPECT_EQ(GetMenuItemCount(hMenu), 0);
      DestroyMenu(hMenu);
    } else {
      EXPECT_EQ(hMenu, nullptr) << n;
    }
  }
}

}  // namespace
