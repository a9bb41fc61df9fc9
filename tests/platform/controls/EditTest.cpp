/*
 * Checks the basic behaviour of the EDIT control: typing, caret keys, selection, read-only and
 * password styles, dialog codes, the text limit and the mouse. MakeEdit() gives a test a focused
 * box and an empty message log; keys and clicks are then injected and pumped, and the results are
 * read back through window messages. EN_CHANGE notifications are counted from that log, so a count
 * covers all edits since the box was made.
 */
#include <gtest/gtest.h>

#include "platform/Gdi.h"
#include "platform/controls/ControlDefs.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class Edit : public WinTest {
 protected:
  // The box gets the id 100, by which Changes() recognises it. The log is cleared last, so the
  // count starts at zero for each box.
  HWND MakeEdit(DWORD style = 0, const char16_t* text = u"") {
    parent = Top("P", {0, 0, 400, 200});
    HWND h = CreateWindowExW(0, u"EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10, 10, 200, 24, parent,
                             reinterpret_cast<HMENU>(100), nullptr, nullptr);
    Log().Name(h, "E");
    SetFocus(h);
    Pump();
    Log().Clear();
    return h;
  }
  std::u16string Text(HWND h) {
    char16_t buf[256];
    // Reads at most 255 units and the terminator, ample for the short texts used here.
    GetWindowTextW(h, buf, 256);
    return buf;
  }
  std::pair<DWORD, DWORD> Sel(HWND h) {
    DWORD s = 0, e = 0;
    SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
  }
  int Changes() {
    int n = 0;
    for (const auto& r : Log().Of(WM_COMMAND))
      if (r.hwnd == parent && HIWORD(r.wParam) == EN_CHANGE && LOWORD(r.wParam) == 100) ++n;
    return n;
  }
  // Shift, when asked for, stays down for the whole list, and the queue is pumped once at the end.
  void Keys(const std::vector<UINT>& vks, bool shift = false) {
    if (shift) hl::KeyDown(VK_SHIFT);
    for (UINT vk : vks) {
      hl::KeyDown(vk);
      hl::KeyUp(vk);
    }
    if (shift) hl::KeyUp(VK_SHIFT);
    Pump();
  }
  HWND parent = nullptr;
};

struct KeyCase {
  const char* name;
  const char16_t* typed;
  std::vector<UINT> keys;
  // Applies from the second key on; the first is pressed without Shift to place the caret.
  bool shift;
  const char16_t* text;
  DWORD selStart, selEnd;
  // Includes the typed characters: "abc" and one Backspace make 4.
  int changes;
};

TEST_F(Edit, KeysAndTypingTable) {
  const KeyCase cases[] = {
      {"typing", u"abc", {}, false, u"abc", 3, 3, 3},
      {"backspace", u"abc", {VK_BACK}, false, u"ab", 2, 2, 4},
      {"home then delete", u"abc", {VK_HOME, VK_DELETE}, false, u"bc", 0, 0, 4},
      {"left twice", u"abcd", {VK_LEFT, VK_LEFT}, false, u"abcd", 2, 2, 4},
      {"shift home selects", u"abcd", {VK_LEFT, VK_HOME}, true, u"abcd", 0, 3, 4},
      {"backspace at start", u"", {VK_BACK, VK_DELETE}, false, u"", 0, 0, 0},
      {"end after home", u"xy", {VK_HOME, VK_END, VK_RIGHT}, false, u"xy", 2, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND e = MakeEdit();
    hl::Text(c.typed);
    Pump();
    if (c.shift && !c.keys.empty()) {
      // For "shift home selects" the plain Left moves the caret from 4 to 3, then Shift+Home
      // selects 0..3.
      Keys({c.keys[0]});
      Keys(std::vector<UINT>(c.keys.begin() + 1, c.keys.end()), true);
    } else {
      for (UINT vk : c.keys) Keys({vk});
    }
    EXPECT_EQ(Text(e), c.text);
    EXPECT_EQ(Sel(e), std::make_pair(c.selStart, c.selEnd));
    EXPECT_EQ(Changes(), c.changes);
    DestroyWindow(parent);
  }
}

TEST_F(Edit, SelectAllThenTypeReplacesAndSetTextNotifies) {
  HWND e = MakeEdit(0, u"hello");
  EXPECT_EQ(GetWindowTextLengthW(e), 5);
  // An end of -1 stands for the end of the text, here 5.
  SendMessageW(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{5}));
  // Replacing five characters by one counts as a single change.
  hl::Text(u"X");
  Pump();
  EXPECT_EQ(Text(e), u"X");
  EXPECT_EQ(Changes(), 1);
  SetWindowTextW(e, u"new");
  EXPECT_EQ(Changes(), 2);
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{0}));
  SendMessageW(e, EM_SETSEL, 1, 2);
  SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(-1), 0);  // -1 drops the selection
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{2}, DWORD{2}));
  SendMessageW(e, EM_SETSEL, 3, 1);  // the lower end first
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{1}, DWORD{3}));
}

TEST_F(Edit, ReadOnlyTakesNoTextButMovesAndPasswordKeepsTheText) {
  HWND ro = MakeEdit(ES_READONLY, u"fixed");
  hl::Text(u"zz");
  Keys({VK_BACK, VK_DELETE, VK_HOME});
  EXPECT_EQ(Text(ro), u"fixed");
  EXPECT_EQ(Sel(ro), std::make_pair(DWORD{0}, DWORD{0}));
  EXPECT_EQ(Changes(), 0);
  SendMessageW(ro, EM_SETREADONLY, FALSE, 0);
  // The caret is at 0 after Home, so the letter lands in front.
  hl::Text(u"a");
  Pump();
  EXPECT_EQ(Text(ro), u"afixed");
  DestroyWindow(parent);

  HWND pw = MakeEdit(ES_PASSWORD);
  // The password character affects what is drawn; reading the window text still gives what was
  // typed.
  SendMessageW(pw, EM_SETPASSWORDCHAR, 0x25CF, 0);
  EXPECT_EQ(SendMessageW(pw, EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
  hl::Text(u"secret");
  Pump();
  EXPECT_EQ(Text(pw), u"secret");
}

TEST_F(Edit, DialogCodesAndLimit) {
  HWND e = MakeEdit();
  EXPECT_EQ(SendMessageW(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  // The dialog code query can carry the pending message in lParam. Return is claimed only once
  // ES_WANTRETURN is set, here on the living window.
  MSG enter{e, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_FALSE(SendMessageW(e, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
  SetWindowLongW(e, GWL_STYLE, GetWindowLongW(e, GWL_STYLE) | ES_WANTRETURN);
  EXPECT_TRUE(SendMessageW(e, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(e, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 32767);
  // Zero asks for the largest limit a single-line box has, not for a box that takes nothing.
  SendMessageW(e, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  SendMessageW(e, EM_LIMITTEXT, 3, 0);
  // Three of the six characters fit, so there are three changes.
  hl::Text(u"abcdef");
  Pump();
  EXPECT_EQ(Text(e), u"abc");
  EXPECT_EQ(Changes(), 3);
}

TEST_F(Edit, MouseClickPlacesTheCaretAndDragSelects) {
  HWND e = MakeEdit(0, u"");
  SetWindowTextW(e, u"mmmmmmmm");
  RECT area;
  SendMessageW(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  // Screen points: the parent's client origin plus the edit's place.
  POINT origin{0, 0};
  ClientToScreen(e, &origin);
  // Halfway down the box, which is 24 high.
  int y = origin.y + 12;
  hl::Click(origin.x + area.left, y);
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{0}));
  hl::MouseMove(origin.x + area.left, y);
  hl::MouseDown();
  // Still inside the 200-wide box but beyond the last letter, so the selection ends at 8.
  hl::MouseMove(origin.x + 190, y);
  hl::MouseUp();
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{8}));
  EXPECT_EQ(GetFocus(), e);
}

}  // namespace
}  // namespace kiv::test
