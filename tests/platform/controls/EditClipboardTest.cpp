#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Sys.h"
#include "platform/controls/ControlDefs.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = platform::headless;

// The clipboard as another program would see it; null: it holds no text.
void PutClipboard(const char16_t* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  if (text) {
    std::u16string s(text);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(char16_t));
    std::char_traits<char16_t>::copy(static_cast<char16_t*>(GlobalLock(h)), s.c_str(), s.size() + 1);
    GlobalUnlock(h);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  }
  CloseClipboard();
}

std::u16string ClipboardText() {
  if (!OpenClipboard(nullptr)) return u"<not open>";
  std::u16string s = u"<none>";
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    s = static_cast<const char16_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return s;
}

using Step = std::function<void(HWND)>;

void Press(std::vector<UINT> modifiers, UINT vk) {
  for (UINT m : modifiers) hl::KeyDown(m);
  hl::KeyDown(vk);
  hl::KeyUp(vk);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) hl::KeyUp(*it);
}
Step Key(UINT vk) {
  return [vk](HWND) { Press({}, vk); };
}
Step Ctrl(UINT vk) {
  return [vk](HWND) { Press({VK_CONTROL}, vk); };
}
Step Shift(UINT vk) {
  return [vk](HWND) { Press({VK_SHIFT}, vk); };
}
Step CtrlShift(UINT vk) {
  return [vk](HWND) { Press({VK_CONTROL, VK_SHIFT}, vk); };
}
Step Msg(UINT msg) {
  return [msg](HWND h) { SendMessageW(h, msg, 0, 0); };
}
Step Type(const char16_t* text) {
  return [text](HWND) { hl::Text(text); };
}

class EditClipboard : public WinTest {
 protected:
  HWND MakeEdit(DWORD style, const char16_t* text) {
    parent = Top("P", {0, 0, 400, 200});
    HWND h = CreateWindowExW(0, u"EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10, 10, 200, 24, parent,
                             reinterpret_cast<HMENU>(100), nullptr, nullptr);
    SetFocus(h);
    Pump();
    Log().Clear();
    return h;
  }
  static std::u16string Text(HWND h) {
    char16_t buf[256];
    GetWindowTextW(h, buf, 256);
    return buf;
  }
  static std::pair<DWORD, DWORD> Sel(HWND h) {
    DWORD s = 0, e = 0;
    SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
  }
  // The caret is the end of the selection that Shift+Left moves (it changes
  // the selection: read it last).
  DWORD Caret(HWND h) {
    auto [s, e] = Sel(h);
    Press({VK_SHIFT}, VK_LEFT);
    Pump();
    auto [s2, e2] = Sel(h);
    if (s == e) return s;
    return (s2 != s || (s == 0 && e2 == e)) ? s : e;
  }
  std::vector<WORD> Notifications() {
    std::vector<WORD> codes;
    for (const auto& r : Log().Of(WM_COMMAND))
      if (r.hwnd == parent && LOWORD(r.wParam) == 100 && HIWORD(r.wParam) != EN_SETFOCUS)
        codes.push_back(HIWORD(r.wParam));
    return codes;
  }
  HWND parent = nullptr;
};

struct EditCase {
  const char* name;
  DWORD style;
  const char16_t* text;
  DWORD selStart, selEnd;  // set before the steps
  const char16_t* clipboard;
  size_t limit;  // 0: the default
  std::vector<Step> steps;
  const char16_t* wantText;
  DWORD wantCaret, wantStart, wantEnd;
  const char16_t* wantClipboard;  // u"<none>": no text
  int wantChanges;                // EN_CHANGE, each after its EN_UPDATE
};

TEST_F(EditClipboard, KeysAndMessagesTable) {
  const char16_t* kAB = u"alpha beta";
  const char16_t* kABG = u"alpha beta gamma";
  const EditCase cases[] = {
      // Copy leaves the box as it was; with nothing selected, the clipboard too.
      {"ctrl+c", 0, kAB, 0, 5, u"old", 0, {Ctrl('C')}, kAB, 5, 0, 5, u"alpha", 0},
      {"ctrl+insert", 0, kAB, 10, 6, u"old", 0, {Ctrl(VK_INSERT)}, kAB, 6, 6, 10, u"beta", 0},
      {"wm_copy", 0, kAB, 0, 10, nullptr, 0, {Msg(WM_COPY)}, kAB, 10, 0, 10, kAB, 0},
      {"copy without selection", 0, kAB, 3, 3, u"old", 0, {Ctrl('C')}, kAB, 3, 3, 3, u"old", 0},
      {"copy keeps utf-16 pairs",
       0,
       u"a\U0001F600b",
       1,
       3,
       nullptr,
       0,
       {Ctrl('C')},
       u"a\U0001F600b",
       3,
       1,
       3,
       u"\U0001F600",
       0},
      // Cut.
      {"ctrl+x", 0, kAB, 5, 10, u"old", 0, {Ctrl('X')}, u"alpha", 5, 5, 5, u" beta", 1},
      {"shift+delete", 0, kAB, 0, 6, u"old", 0, {Shift(VK_DELETE)}, u"beta", 0, 0, 0, u"alpha ", 1},
      {"wm_cut without selection", 0, kAB, 4, 4, u"old", 0, {Msg(WM_CUT)}, kAB, 4, 4, 4, u"old", 0},
      // Paste: at the caret, over the selection, up to a line break, up to the limit.
      {"ctrl+v", 0, kAB, 5, 5, u"XY", 0, {Ctrl('V')}, u"alphaXY beta", 7, 7, 7, u"XY", 1},
      {"shift+insert over selection",
       0,
       kAB,
       0,
       5,
       u"omega",
       0,
       {Shift(VK_INSERT)},
       u"omega beta",
       5,
       5,
       5,
       u"omega",
       1},
      {"wm_paste stops at crlf",
       0,
       kAB,
       10,
       10,
       u"+one\r\ntwo",
       0,
       {Msg(WM_PASTE)},
       u"alpha beta+one",
       14,
       14,
       14,
       u"+one\r\ntwo",
       1},
      {"paste stops at lf", 0, u"", 0, 0, u"x\ny", 0, {Ctrl('V')}, u"x", 1, 1, 1, u"x\ny", 1},
      {"paste of a leading break", 0, kAB, 2, 2, u"\rtail", 0, {Ctrl('V')}, kAB, 2, 2, 2, u"\rtail", 0},
      {"paste past the limit", 0, u"alpha", 5, 5, u"12345", 8, {Ctrl('V')}, u"alpha123", 8, 8, 8, u"12345", 1},
      {"paste over selection at the limit", 0, u"alpha", 1, 4, u"WXYZ", 5, {Ctrl('V')}, u"aWXYa", 4, 4, 4, u"WXYZ", 1},
      {"paste of an empty clipboard", 0, kAB, 0, 5, nullptr, 0, {Ctrl('V')}, kAB, 5, 0, 5, u"<none>", 0},
      // Clear deletes the selection and leaves the clipboard alone.
      {"wm_clear", 0, kAB, 0, 6, u"old", 0, {Msg(WM_CLEAR)}, u"beta", 0, 0, 0, u"old", 1},
      {"wm_clear without selection", 0, kAB, 2, 2, u"old", 0, {Msg(WM_CLEAR)}, kAB, 2, 2, 2, u"old", 0},
      // Undo: typing and deleting run together unless the caret moves between.
      {"undo typing", 0, u"", 0, 0, nullptr, 0, {Type(u"abc"), Ctrl('Z')}, u"", 0, 0, 0, u"<none>", 4},
      {"undo typing after a move",
       0,
       u"",
       0,
       0,
       nullptr,
       0,
       {Type(u"ab"), Key(VK_LEFT), Type(u"c"), Ctrl('Z')},
       u"ab",
       1,
       1,
       1,
       u"<none>",
       4},
      {"undo typing over a selection",
       0,
       kAB,
       0,
       5,
       nullptr,
       0,
       {Type(u"xy"), Msg(WM_UNDO)},
       kAB,
       5,
       0,
       5,
       u"<none>",
       3},
      {"undo backspaces",
       0,
       kAB,
       10,
       10,
       nullptr,
       0,
       {Key(VK_BACK), Key(VK_BACK), Key(VK_BACK), Ctrl('Z')},
       kAB,
       10,
       7,
       10,
       u"<none>",
       4},
      {"undo backspace and delete",
       0,
       kAB,
       5,
       5,
       nullptr,
       0,
       {Key(VK_BACK), Key(VK_DELETE), Key(VK_DELETE), Ctrl('Z')},
       kAB,
       7,
       4,
       7,
       u"<none>",
       4},
      {"undo a deleted selection", 0, kAB, 0, 6, nullptr, 0, {Key(VK_BACK), Ctrl('Z')}, kAB, 6, 0, 6, u"<none>", 2},
      {"undo paste", 0, kAB, 0, 5, u"XY", 0, {Ctrl('V'), Ctrl('Z')}, kAB, 5, 0, 5, u"XY", 2},
      {"undo cut", 0, kAB, 5, 10, nullptr, 0, {Ctrl('X'), Msg(EM_UNDO)}, kAB, 10, 5, 10, u" beta", 2},
      {"undo twice redoes",
       0,
       u"",
       0,
       0,
       nullptr,
       0,
       {Type(u"abc"), Ctrl('Z'), Ctrl('Z')},
       u"abc",
       3,
       0,
       3,
       u"<none>",
       5},
      {"undo with nothing done", 0, kAB, 2, 2, nullptr, 0, {Ctrl('Z')}, kAB, 2, 2, 2, u"<none>", 0},
      // Words: to the start of the next or previous word, Shift extending.
      {"ctrl+right", 0, kABG, 0, 0, nullptr, 0, {Ctrl(VK_RIGHT)}, kABG, 6, 6, 6, u"<none>", 0},
      {"ctrl+right to the end",
       0,
       kABG,
       0,
       0,
       nullptr,
       0,
       {Ctrl(VK_RIGHT), Ctrl(VK_RIGHT), Ctrl(VK_RIGHT)},
       kABG,
       16,
       16,
       16,
       u"<none>",
       0},
      {"ctrl+right inside a word", 0, kABG, 7, 7, nullptr, 0, {Ctrl(VK_RIGHT)}, kABG, 11, 11, 11, u"<none>", 0},
      {"ctrl+left", 0, kABG, 16, 16, nullptr, 0, {Ctrl(VK_LEFT)}, kABG, 11, 11, 11, u"<none>", 0},
      {"ctrl+left over spaces", 0, u"ab   cd", 5, 5, nullptr, 0, {Ctrl(VK_LEFT)}, u"ab   cd", 0, 0, 0, u"<none>", 0},
      {"ctrl+shift+right",
       0,
       kABG,
       0,
       0,
       nullptr,
       0,
       {CtrlShift(VK_RIGHT), CtrlShift(VK_RIGHT)},
       kABG,
       11,
       0,
       11,
       u"<none>",
       0},
      {"ctrl+shift+left", 0, kABG, 16, 16, nullptr, 0, {CtrlShift(VK_LEFT)}, kABG, 11, 11, 16, u"<none>", 0},
      {"ctrl+right drops the selection", 0, kABG, 0, 3, nullptr, 0, {Ctrl(VK_RIGHT)}, kABG, 6, 6, 6, u"<none>", 0},
      // A password box gives nothing away but takes what is pasted.
      {"password ctrl+c",
       ES_PASSWORD,
       u"secret",
       0,
       6,
       u"old",
       0,
       {Ctrl('C'), Msg(WM_COPY), Ctrl(VK_INSERT)},
       u"secret",
       6,
       0,
       6,
       u"old",
       0},
      {"password ctrl+x",
       ES_PASSWORD,
       u"secret",
       0,
       6,
       u"old",
       0,
       {Ctrl('X'), Msg(WM_CUT), Shift(VK_DELETE)},
       u"secret",
       6,
       0,
       6,
       u"old",
       0},
      {"password paste", ES_PASSWORD, u"secret", 6, 6, u"!", 0, {Ctrl('V')}, u"secret!", 7, 7, 7, u"!", 1},
      // A read-only box copies and nothing more.
      {"read-only copy", ES_READONLY, kAB, 0, 5, u"old", 0, {Ctrl('C')}, kAB, 5, 0, 5, u"alpha", 0},
      {"read-only refuses",
       ES_READONLY,
       kAB,
       0,
       5,
       u"old",
       0,
       {Ctrl('X'), Shift(VK_DELETE), Ctrl('V'), Shift(VK_INSERT), Msg(WM_PASTE), Msg(WM_CLEAR), Ctrl('Z')},
       kAB,
       5,
       0,
       5,
       u"old",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutClipboard(c.clipboard);
    HWND e = MakeEdit(c.style, c.text);
    if (c.limit) SendMessageW(e, EM_LIMITTEXT, c.limit, 0);
    SendMessageW(e, EM_SETSEL, c.selStart, c.selEnd);
    for (const Step& step : c.steps) {
      step(e);
      Pump();
    }
    EXPECT_EQ(Text(e), c.wantText);
    EXPECT_EQ(Sel(e), std::make_pair(c.wantStart, c.wantEnd));
    EXPECT_EQ(ClipboardText(), c.wantClipboard);
    std::vector<WORD> want;
    for (int i = 0; i < c.wantChanges; ++i) want.insert(want.end(), {EN_UPDATE, EN_CHANGE});
    std::vector<WORD> got = Notifications();
    std::erase(got, static_cast<WORD>(EN_MAXTEXT));
    EXPECT_EQ(got, want);
    EXPECT_EQ(Caret(e), c.wantCaret);
    DestroyWindow(parent);
  }
}

TEST_F(EditClipboard, PasteCutOffByTheLimitSaysSo) {
  PutClipboard(u"12345");
  HWND e = MakeEdit(0, u"abc");
  SendMessageW(e, EM_LIMITTEXT, 5, 0);
  SendMessageW(e, EM_SETSEL, 3, 3);
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), u"abc12");
  EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
}

TEST_F(EditClipboard, TheUndoBufferFollowsSetTextReplaceSelAndItsMessages) {
  HWND e = MakeEdit(0, u"abc");
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  hl::Text(u"x");
  Pump();
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  SendMessageW(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessageW(e, EM_UNDO, 0, 0));  // a single-line box always answers TRUE
  EXPECT_EQ(Text(e), u"xabc");

  SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"yz"));
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"xabc");
  SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"q"));
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));

  hl::Text(u"w");
  Pump();
  SetWindowTextW(e, u"fresh");  // a new text cannot be taken back
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  SendMessageW(e, WM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"fresh");

  hl::Text(u"v");
  Pump();
  SendMessageW(e, EM_SETREADONLY, TRUE, 0);
  Press({VK_CONTROL}, 'Z');
  Pump();
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"vfresh");  // a read-only box keeps its text
  SendMessageW(e, EM_SETREADONLY, FALSE, 0);
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"fresh");
}

// The context menu's items as the box offered them, caught as the menu
// opened (WM_INITMENUPOPUP reaches the box, which owns the menu).
struct MenuSeen {
  WNDPROC next = nullptr;
  int nOpened = 0;
  std::vector<std::u16string> items;  // text, with "-" for a grayed item's end
  LPARAM lContextPoint = 0;
};
MenuSeen g_seen;

LRESULT CALLBACK WatchMenu(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CONTEXTMENU) g_seen.lContextPoint = lParam;
  if (msg == WM_INITMENUPOPUP) {
    ++g_seen.nOpened;
    g_seen.items.clear();
    auto menu = reinterpret_cast<HMENU>(wParam);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char16_t text[64] = u"";
      GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      std::u16string item = (state & MF_SEPARATOR) ? u"|" : text;
      if (state & MF_GRAYED) item += u"-";
      g_seen.items.push_back(item);
    }
  }
  return CallWindowProcW(g_seen.next, h, msg, wParam, lParam);
}

class EditMenu : public EditClipboard {
 protected:
  void TearDown() override {
    hl::SetIdleHandler(nullptr);
    EditClipboard::TearDown();
  }
  HWND Watched(DWORD style, const char16_t* text) {
    HWND e = MakeEdit(style, text);
    g_seen = MenuSeen{};
    g_seen.next = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchMenu)));
    return e;
  }
  // A right click in the box, then the steps while its menu is open.
  void RightClick(HWND e, std::vector<std::function<void()>> whileOpen) {
    POINT pt{20, 12};
    ClientToScreen(e, &pt);
    Script(std::move(whileOpen));
    hl::Click(pt.x, pt.y, 1);
    Pump();
    clickAt = pt;
  }
  POINT clickAt{};
};

struct MenuCase {
  const char* name;
  DWORD style;
  const char16_t* text;
  DWORD selStart, selEnd;
  const char16_t* clipboard;
  bool undoable;  // one character typed first
  std::vector<std::u16string> want;
};

TEST_F(EditMenu, ItemsAreEnabledOnlyWhenTheyCanAct) {
  const MenuCase cases[] = {
      {"empty box, empty clipboard",
       0,
       u"",
       0,
       0,
       nullptr,
       false,
       {u"&Undo-", u"|", u"Cu&t-", u"&Copy-", u"&Paste-", u"&Delete-", u"|", u"Select &All-"}},
      {"a selection",
       0,
       u"alpha beta",
       0,
       5,
       nullptr,
       false,
       {u"&Undo-", u"|", u"Cu&t", u"&Copy", u"&Paste-", u"&Delete", u"|", u"Select &All"}},
      {"all selected, a full clipboard, an edit to undo",
       0,
       u"alpha",
       0,
       6,
       u"text",
       true,
       {u"&Undo", u"|", u"Cu&t", u"&Copy", u"&Paste", u"&Delete", u"|", u"Select &All-"}},
      {"a full clipboard",
       0,
       u"abc",
       1,
       1,
       u"text",
       false,
       {u"&Undo-", u"|", u"Cu&t-", u"&Copy-", u"&Paste", u"&Delete-", u"|", u"Select &All"}},
      {"a password box's selection",
       ES_PASSWORD,
       u"secret",
       0,
       3,
       u"text",
       false,
       {u"&Undo-", u"|", u"Cu&t-", u"&Copy-", u"&Paste", u"&Delete", u"|", u"Select &All"}},
      {"a read-only box's selection",
       ES_READONLY,
       u"fixed",
       0,
       3,
       u"text",
       false,
       {u"&Undo-", u"|", u"Cu&t-", u"&Copy", u"&Paste-", u"&Delete-", u"|", u"Select &All"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutClipboard(c.clipboard);
    HWND e = Watched(c.style, c.text);
    if (c.undoable) {
      SendMessageW(e, EM_SETSEL, 0, 0);
      hl::Text(u"a");
      Pump();
    }
    SendMessageW(e, EM_SETSEL, c.selStart, c.selEnd);
    RightClick(e, {[] { hl::KeyDown(VK_ESCAPE); }});
    EXPECT_EQ(g_seen.nOpened, 1);
    EXPECT_EQ(g_seen.items, c.want);
    DestroyWindow(parent);
  }
}

TEST_F(EditMenu, OpensAtTheClickOrFromTheKeyboardAndItsItemsAct) {
  PutClipboard(nullptr);
  HWND e = Watched(0, u"alpha beta");
  SendMessageW(e, EM_SETSEL, 0, 6);
  RightClick(e, {[] { hl::KeyDown('T'); }});  // Cu&t
  EXPECT_EQ(g_seen.lContextPoint, MAKELPARAM(clickAt.x, clickAt.y));
  EXPECT_EQ(Text(e), u"beta");
  EXPECT_EQ(ClipboardText(), u"alpha ");
  EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));

  Script({[] { hl::KeyDown('A'); }});  // Select &All
  Press({VK_SHIFT}, VK_F10);
  Pump();
  EXPECT_EQ(g_seen.nOpened, 2);
  EXPECT_EQ(g_seen.lContextPoint, -1);
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{4}));

  Script({[] { hl::KeyDown('P'); }});  // &Paste over the selection: what was cut
  Press({}, VK_APPS);
  Pump();
  EXPECT_EQ(g_seen.nOpened, 3);
  EXPECT_EQ(Text(e), u"alpha ");

  Script({[] { hl::KeyDown('U'); }});  // &Undo
  Press({}, VK_APPS);
  Pump();
  EXPECT_EQ(Text(e), u"beta");
  EXPECT_EQ(GetFocus(), e);
}

}  // namespace
}  // namespace kiv::test
