// The combo box: sorted and insertion-ordered items, finding and selecting
// by text, the edit field's text and typing, the drop-down list as a popup
// chosen from with the mouse and the keys, and the notifications' order.

#include <string>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

std::string CodeName(WORD code) {
  switch (code) {
    case CBN_SELCHANGE: return "SELCHANGE";
    case CBN_SETFOCUS: return "SETFOCUS";
    case CBN_KILLFOCUS: return "KILLFOCUS";
    case CBN_EDITCHANGE: return "EDITCHANGE";
    case CBN_EDITUPDATE: return "EDITUPDATE";
    case CBN_DROPDOWN: return "DROPDOWN";
    case CBN_CLOSEUP: return "CLOSEUP";
    default: return std::to_string(code);
  }
}

class ComboBox : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_hParent = Top("Dlg", {100, 100, 600, 500});
    Log().On(m_hParent, [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == WM_COMMAND && LOWORD(wParam) == 1010 && reinterpret_cast<HWND>(lParam) == m_combo.m_hWnd)
        m_notes.push_back(CodeName(HIWORD(wParam)));
      return false;
    });
  }
  void Make(DWORD dwKind, std::initializer_list<const char16_t*> items) {
    HWND h = CreateWindowExW(0, WC_COMBOBOXW, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwKind, 20, 20, 168, 150,
                             m_hParent, reinterpret_cast<HMENU>(1010), nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    m_combo.Attach(h);
    for (const char16_t* s : items) m_combo.AddString(s);
  }
  std::vector<std::u16string> Items() {
    std::vector<std::u16string> out;
    for (int i = 0; i < m_combo.GetCount(); ++i) {
      CStringW s;
      m_combo.GetLBText(i, s);
      out.emplace_back(s.GetString());
    }
    return out;
  }
  std::u16string Text() {
    CStringW s;
    m_combo.GetWindowText(s);
    return s.GetString();
  }
  std::vector<std::string> Take() {
    Pump();
    auto out = m_notes;
    m_notes.clear();
    return out;
  }
  // The window at a screen point, if it is the drop-down list.
  static HWND ListAt(POINT pt) {
    HWND h = WindowFromPoint(pt);
    WCHAR name[32] = {};
    return h && GetClassNameW(h, name, 32) && std::u16string(name) == u"ComboLBox" ? h : nullptr;
  }
  void Press(UINT vk) {
    hl::KeyDown(vk);
    hl::KeyUp(vk);
  }

  HWND m_hParent = nullptr;
  CComboBox m_combo;
  std::vector<std::string> m_notes;
};

TEST_F(ComboBox, SortedWithAnEditFieldOrInInsertionOrder) {
  Make(CBS_DROPDOWN | CBS_SORT, {u"pressed", u"Normal", u"hover", u"disabled"});
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"disabled", u"hover", u"Normal", u"pressed"}));
  m_combo.DestroyWindow();
  Make(CBS_DROPDOWNLIST, {u"true", u"false"});
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"true", u"false"}));
  EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(m_combo.InsertString(0, u"first"), 0);
  EXPECT_EQ(m_combo.InsertString(9, u"bad"), CB_ERR);
  EXPECT_EQ(m_combo.DeleteString(0), 2);
  EXPECT_EQ(m_combo.GetLBTextLen(5), CB_ERR);
}

TEST_F(ComboBox, FindingAndSelectingByText) {
  Make(CBS_DROPDOWN | CBS_SORT, {u"on", u"only", u"off"});  // off, on, only
  struct Case {
    const char16_t* text;
    int exact;
    int prefix;
  } cases[] = {{u"on", 1, 1},      {u"ONLY", 2, 2},        {u"o", CB_ERR, 0},
               {u"of", CB_ERR, 0}, {u"x", CB_ERR, CB_ERR}, {u"", CB_ERR, 0}};
  for (const auto& c : cases) {
    std::string name(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(m_combo.FindStringExact(-1, c.text), c.exact) << name;
    EXPECT_EQ(m_combo.FindString(-1, c.text), c.prefix) << name;
  }
  EXPECT_EQ(m_combo.FindString(1, u"on"), 2);  // after the start, wrapping round
  EXPECT_EQ(m_combo.FindString(2, u"on"), 1);
  EXPECT_EQ(m_combo.SelectString(-1, u"onl"), 2);
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  EXPECT_EQ(Text(), u"only");
  EXPECT_EQ(m_combo.SelectString(-1, u"zzz"), CB_ERR);
  EXPECT_EQ(m_combo.GetCurSel(), 2);  // a failed search keeps the selection
  EXPECT_EQ(m_combo.SetCurSel(0), 0);
  EXPECT_EQ(Text(), u"off");
  EXPECT_EQ(m_combo.SetCurSel(7), CB_ERR);
  EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(Text(), u"");
  // A value that is not offered goes into the edit field.
  m_combo.SetWindowText(u"typed");
  EXPECT_EQ(Text(), u"typed");
  EXPECT_EQ(m_combo.GetWindowTextLength(), 5);
  EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
  EXPECT_TRUE(Take().empty());  // programmatic changes are not announced
}

TEST_F(ComboBox, TypingIntoTheEditField) {
  Make(CBS_DROPDOWN | CBS_SORT, {u"a", u"b"});
  m_combo.SetCurSel(1);
  SetFocus(m_combo);
  EXPECT_EQ(Take(), (std::vector<std::string>{"SETFOCUS"}));
  hl::Text(u"xy");  // the focus selects the whole text: the first unit replaces it
  Pump();
  EXPECT_EQ(Text(), u"xy");
  hl::Text(u"\b");
  Pump();
  EXPECT_EQ(Text(), u"x");
  EXPECT_EQ(Take(), (std::vector<std::string>{"EDITUPDATE", "EDITCHANGE", "EDITUPDATE", "EDITCHANGE", "EDITUPDATE",
                                              "EDITCHANGE"}));
  // A drop-down list has no edit field: typing changes nothing.
  m_combo.DestroyWindow();
  Take();
  Make(CBS_DROPDOWNLIST, {u"true", u"false"});
  m_combo.SetCurSel(0);
  SetFocus(m_combo);
  hl::Text(u"q");
  Pump();
  EXPECT_EQ(Text(), u"true");
  EXPECT_EQ(SendMessageW(m_combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"none")), CB_ERR);
  EXPECT_EQ(SendMessageW(m_combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"FALSE")), TRUE);
  EXPECT_EQ(m_combo.GetCurSel(), 1);
}

TEST_F(ComboBox, TheWindowKeepsTheFieldHeightAndTheListDropsBelow) {
  Make(CBS_DROPDOWNLIST, {u"one", u"two", u"three"});
  RECT field;
  GetWindowRect(m_combo, &field);
  EXPECT_LT(field.bottom - field.top, 40);  // not the 150 asked for: that is the list's room
  EXPECT_GT(field.bottom - field.top, 10);
  MoveWindow(m_combo, 20, 20, 200, 150, TRUE);
  GetWindowRect(m_combo, &field);
  EXPECT_LT(field.bottom - field.top, 40);
  hl::Click(field.left + 10, field.top + 5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"SETFOCUS", "DROPDOWN"}));
  EXPECT_TRUE(m_combo.GetDroppedState());
  HWND popup = ListAt(POINT{field.left + 5, field.bottom + 3});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(IsWindowVisible(popup));
  RECT list;
  GetWindowRect(popup, &list);
  EXPECT_EQ(list.top, field.bottom);
  EXPECT_EQ(list.left, field.left);
  EXPECT_EQ(list.right, field.right);
  EXPECT_EQ(GetFocus(), m_combo.m_hWnd);  // the list never takes the keyboard
  // The third item, in the list's lower part.
  int itemHeight = (list.bottom - list.top - 2) / 3;
  hl::Click(list.left + 10, list.top + 1 + 2 * itemHeight + itemHeight / 2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"CLOSEUP", "SELCHANGE"}));
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  EXPECT_EQ(Text(), u"three");
  // Open, a click anywhere but the list closes it and chooses nothing.
  hl::Click(field.left + 10, field.top + 5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"DROPDOWN"}));
  hl::Click(450, 400);
  EXPECT_EQ(Take(), (std::vector<std::string>{"CLOSEUP"}));
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  EXPECT_EQ(GetCapture(), nullptr);
}

// However little room the window was given, the list shows up to thirty
// items before it scrolls; it opens upwards where the screen ends below.
TEST_F(ComboBox, TheListShowsUpToThirtyItemsAndStaysOnTheScreen) {
  // The box and the screen.
  struct Given {
    int nHeight = 30;  // the window's, list included
    int nItems = 2;
    LONG nWorkBottom = 1040;
  };
  // The list.
  struct Want {
    int nShown = 2;       // items without scrolling
    bool bAbove = false;  // opened upwards
  };
  const struct {
    const char* name;
    Given given;
    Want want;
  } cases[] = {
      {"little room, few items", {}, {}},
      {"more items than thirty", {.nHeight = 150, .nItems = 40}, {.nShown = 30}},
      {"more room than items", {.nHeight = 400, .nItems = 3}, {.nShown = 3}},
      {"no room below", {.nWorkBottom = 170}, {.bAbove = true}},
  };
  std::vector<int> inside;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hl::SetWorkArea(RECT{0, 0, 1920, c.given.nWorkBottom});
    HWND h = CreateWindowExW(0, WC_COMBOBOXW, nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 20, 20, 168,
                             c.given.nHeight, m_hParent, reinterpret_cast<HMENU>(1010), nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    m_combo.Attach(h);
    for (int i = 0; i < c.given.nItems; ++i) m_combo.AddString(u"item");
    m_combo.ShowDropDown(TRUE);
    RECT field;
    GetWindowRect(h, &field);
    POINT probe{field.left + 5, c.want.bAbove ? field.top - 3 : field.bottom + 3};
    HWND list = ListAt(probe);
    ASSERT_NE(list, nullptr);
    RECT rc;
    GetWindowRect(list, &rc);
    EXPECT_EQ(c.want.bAbove ? rc.bottom : rc.top, c.want.bAbove ? field.top : field.bottom);
    m_combo.DestroyWindow();
    inside.push_back(rc.bottom - rc.top - 2);  // within the list's one-pixel frame
  }
  // Every list is as tall as the items it shows.
  int itemHeight = inside[0] / cases[0].want.nShown;
  EXPECT_GT(itemHeight, 8);
  for (size_t i = 0; i < inside.size(); ++i) EXPECT_EQ(inside[i], cases[i].want.nShown * itemHeight) << cases[i].name;
}

// The list, a window of its own owned by the dialog, goes with its box,
// open or closed, and with the dialog while it is open.
TEST_F(ComboBox, TheListGoesWithItsBox) {
  // What is destroyed, with the list open or closed.
  struct Given {
    bool bOpen = true;
    bool bDialog = false;  // the dialog rather than the box
  };
  const struct {
    const char* name;
    Given given;
  } cases[] = {
      {"the box, open", {}},
      {"the box, closed", {.bOpen = false}},
      {"the dialog, open", {.bDialog = true}},  // last: the dialog goes for good
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(CBS_DROPDOWNLIST, {u"one", u"two"});
    m_combo.ShowDropDown(TRUE);
    RECT field;
    GetWindowRect(m_combo, &field);
    HWND list = ListAt(POINT{field.left + 5, field.bottom + 3});
    ASSERT_NE(list, nullptr);
    if (!c.given.bOpen) m_combo.ShowDropDown(FALSE);
    Take();
    if (c.given.bDialog)
      DestroyWindow(m_hParent);
    else
      m_combo.DestroyWindow();
    Pump();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(IsWindow(m_combo));
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(ComboBox, KeysOpenMoveChooseAndCancel) {
  Make(CBS_DROPDOWNLIST, {u"one", u"two", u"three"});
  m_combo.SetCurSel(0);
  SetFocus(m_combo);
  Take();
  struct Case {
    UINT key;
    std::vector<std::string> expected;
    int selected;
    bool dropped;
  } cases[] = {
      {VK_DOWN, {"SELCHANGE"}, 1, false},  // a closed box steps its selection
      {VK_F4, {"DROPDOWN"}, 1, true},
      {VK_DOWN, {}, 1, true},  // an open list moves its highlight only
      {VK_RETURN, {"CLOSEUP", "SELCHANGE"}, 2, false},
      {VK_F4, {"DROPDOWN"}, 2, true},
      {VK_UP, {}, 2, true},
      {VK_ESCAPE, {"CLOSEUP"}, 2, false},
  };
  for (const auto& c : cases) {
    Press(c.key);
    EXPECT_EQ(Take(), c.expected) << c.key;
    EXPECT_EQ(m_combo.GetCurSel(), c.selected) << c.key;
    EXPECT_EQ(m_combo.GetDroppedState() != FALSE, c.dropped) << c.key;
  }
  EXPECT_EQ(SendMessageW(m_combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
  m_combo.ShowDropDown(TRUE);
  EXPECT_EQ(SendMessageW(m_combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  // Losing the focus closes the list.
  Take();
  SetFocus(m_hParent);
  EXPECT_EQ(Take(), (std::vector<std::string>{"CLOSEUP", "KILLFOCUS"}));
  EXPECT_FALSE(m_combo.GetDroppedState());
}

}  // namespace
}  // namespace kiv::test
