/*
 * Drives a live EDIT control with injected keys and sent messages, then compares its text,
 * selection, caret, the clipboard and the WM_COMMAND codes its parent received. Most cases are
 * rows of a table: a starting state, a list of steps run in order, and the state wanted
 * afterwards. The message log is emptied once a box is ready, so what it holds later comes from
 * the steps. The clipboard is shared between cases and is therefore set before a box is made. The
 * context menu tests subclass the box and note, in one global record, what its menu offered as it
 * opened, while scripted keys choose an item or close it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Sys.h"
#include "platform/controls/ControlDefs.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// The clipboard as another program would see it; null: it holds no text.
void PutClipboard(const char16_t* text) {
  // A failed ASSERT_TRUE returns from this helper only; the calling test goes on, with the failure
  // recorded.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  if (text) {
    std::u16string s(text);
    // CF_UNICODETEXT data ends with a null unit, so the block has room for one more than the text:
    // "XY" takes 3 units, 6 bytes. The copy below brings the terminator along.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(char16_t));
    std::char_traits<char16_t>::copy(static_cast<char16_t*>(GlobalLock(h)), s.c_str(), s.size() + 1);
    GlobalUnlock(h);
    // Once this succeeds the memory belongs to the clipboard, so it is not freed here.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  }
  CloseClipboard();
}

// The two bracketed answers keep a clipboard that could not be opened and one without text apart
// from each other and from an empty text.
std::u16string ClipboardText() {
  if (!OpenClipboard(nullptr)) return u"<not open>";
  std::u16string s = u"<none>";
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied into s before the unlock and the close, because the handle stays the
    // clipboard's and its memory may not be used afterwards.
    s = static_cast<const char16_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return s;
}

using Step = std::function<void(HWND)>;

// Holds the modifiers around one key stroke and lets them go in reverse order, so Ctrl+Shift+Right
// goes Ctrl, Shift, Right down, then Right, Shift, Ctrl up. Callers follow it with Pump() so that
// the box has handled the keys before they look at it.
void Press(std::vector<UINT> modifiers, UINT vk) {
  for (UINT m : modifiers) hl::KeyDown(m);
  hl::KeyDown(vk);
  hl::KeyUp(vk);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) hl::KeyUp(*it);
}
// The window argument goes unused in the key steps: injected keys name no target and go to the
// focus, which MakeEdit() gives to the box.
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
// A sent message is handled before SendMessageW returns, unlike a key, which waits for the pump.
// The messages used this way in the table take no parameters, hence the zeros.
Step Msg(UINT msg) {
  return [msg](HWND h) { SendMessageW(h, msg, 0, 0); };
}
// The step keeps the pointer, not a copy of the text, so the text must live until the step has
// run. The string literals passed here do.
Step Type(const char16_t* text) {
  return [text](HWND) { hl::Text(text); };
}
Step SetText(const char16_t* text) {
  return [text](HWND h) { SetWindowTextW(h, text); };
}

class EditClipboard : public WinTest {
 protected:
  // Makes a new parent with a focused box in it and stores the parent in the fixture, overwriting
  // the one before. A test that makes several boxes therefore destroys parent before the next
  // call.
  HWND MakeEdit(DWORD style, const char16_t* text) {
    parent = Top("P", {0, 0, 400, 200});
    // The id 100 is what Notifications() looks for in the low word of WM_COMMAND. ES_AUTOHSCROLL
    // lets the text grow beyond the 200 pixels of the box.
    HWND h = CreateWindowExW(0, u"EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10, 10, 200, 24, parent,
                             reinterpret_cast<HMENU>(100), nullptr, nullptr);
    SetFocus(h);
    Pump();
    // Cleared last, after the pump, so that messages from creation and from taking the focus are
    // not counted as results of a test's steps.
    Log().Clear();
    return h;
  }
  static std::u16string Text(HWND h) {
    // Sized from the window, since some cases hold 40000 units. The buffer has one unit more for
    // the terminator, and the resize to the returned count cuts it off again: "alpha" is read into
    // 6 units and leaves 5.
    std::u16string s(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, u'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
    return s;
  }
  static std::pair<DWORD, DWORD> Sel(HWND h) {
    DWORD s = 0, e = 0;
    // The pointers deliver full DWORD positions, while the message's return value packs both into
    // 16 bits apiece.
    SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
  }
  // The caret is the end of the selection that Shift+Left moves (it changes
  // the selection: read it last).
  DWORD Caret(HWND h) {
    // EM_GETSEL gives the lower end first and so hides which end is the caret. The selection is
    // read before and after one Shift+Left, and the end that moved is the caret.
    auto [s, e] = Sel(h);
    Press({VK_SHIFT}, VK_LEFT);
    Pump();
    auto [s2, e2] = Sel(h);
    // Nothing was selected before the key, so both ends are the caret.
    if (s == e) return s;
    // From 5..10 with the caret at 10 the key gives 5..9: the start stays, so the end is returned.
    // With the caret at 5 it gives 4..10, so the start is returned. A caret at 0 cannot move left
    // and the selection stays whole, which the second test catches: 0..5 unchanged means 0, while
    // 0..4 means 5.
    return (s2 != s || (s == 0 && e2 == e)) ? s : e;
  }
  // Lists, in order, the codes the box sent its parent since MakeEdit() cleared the log.
  // EN_SETFOCUS is left out because gaining the focus says nothing about an edit.
  std::vector<WORD> Notifications() {
    std::vector<WORD> codes;
    for (const auto& r : Log().Of(WM_COMMAND))
      if (r.hwnd == parent && LOWORD(r.wParam) == 100 && HIWORD(r.wParam) != EN_SETFOCUS)
        codes.push_back(HIWORD(r.wParam));
    return codes;
  }
  HWND parent = nullptr;
};

// The box before the steps.
struct Given {
  // A case names just the members that differ from these defaults, which describe an empty,
  // ordinary box with the caret at 0.
  DWORD style = 0;
  const char16_t* text = u"";
  // Passed to EM_SETSEL in this order, with selEnd as the caret, so the pair may run backwards: 10
  // and 6 select 6..10 with the caret at 6, as the "ctrl+insert" case expects.
  DWORD selStart = 0, selEnd = 0;
  const char16_t* clipboard = nullptr;  // null: no text
  size_t limit = 0;                     // 0: the default
};

// The box, the clipboard and the parent's notifications after them.
struct Want {
  // These defaults describe an empty box, not an unchanged one: a case whose steps leave the text
  // alone must still repeat it here.
  const char16_t* text = u"";
  // The caret is stated apart from the two ends because start and end are in ascending order
  // whichever way the selection was made. "undo a deleted selection" wants 0..6 with the caret at
  // 6.
  DWORD caret = 0, start = 0, end = 0;
  const char16_t* clipboard = u"<none>";  // no text
  int changes = 0;                        // EN_CHANGE, each after its EN_UPDATE
  int maxTexts = 0;                       // EN_MAXTEXT
};

// One row of the table: the name labels a failure, and the steps run in order with the message
// queue emptied after each of them.
struct EditCase {
  const char* name;
  Given given;
  std::vector<Step> steps;
  Want want;
};

// Runs all rows through the same sequence: fill the clipboard, make the box, set limit and
// selection, run the steps, compare. A new behaviour usually needs just a new row.
TEST_F(EditClipboard, KeysAndMessagesTable) {
  const char16_t* kAB = u"alpha beta";
  const char16_t* kABG = u"alpha beta gamma";
  const std::u16string sShort(32766, u'x');  // a unit short of a new box's limit
  // sFull has 32767 units, exactly the limit of a new box, and sLong lies well beyond it. The
  // table keeps pointers into these strings, so they must stay alive and unmodified until the loop
  // ends.
  const std::u16string sFull = sShort + u"a", sLong(40000, u'y');
  const auto kShort = static_cast<DWORD>(sShort.size());
  // The change counts include the steps that set up an undo: typing "abc" gives 3 and Ctrl+Z one
  // more, so 4, and a second Ctrl+Z makes 5. For limits, work out the room left: "alpha" with
  // limit 8 takes 3 of the 5 pasted units; with 1..4 selected and limit 5, two units remain and
  // three of "WXYZ" fit. When no room is left even without the selection, the selection stays and
  // EN_MAXTEXT is the single notification.
  const EditCase cases[] = {
      // Copy leaves the box as it was; with nothing selected, the clipboard too.
      {"ctrl+c",
       {.text = kAB, .selEnd = 5, .clipboard = u"old"},
       {Ctrl('C')},
       {.text = kAB, .caret = 5, .end = 5, .clipboard = u"alpha"}},
      {"ctrl+insert",
       {.text = kAB, .selStart = 10, .selEnd = 6, .clipboard = u"old"},
       {Ctrl(VK_INSERT)},
       {.text = kAB, .caret = 6, .start = 6, .end = 10, .clipboard = u"beta"}},
      {"wm_copy", {.text = kAB, .selEnd = 10}, {Msg(WM_COPY)}, {.text = kAB, .caret = 10, .end = 10, .clipboard = kAB}},
      {"copy without selection",
       {.text = kAB, .selStart = 3, .selEnd = 3, .clipboard = u"old"},
       {Ctrl('C')},
       {.text = kAB, .caret = 3, .start = 3, .end = 3, .clipboard = u"old"}},
      {"copy keeps utf-16 pairs",
       {.text = u"a\U0001F600b", .selStart = 1, .selEnd = 3},
       {Ctrl('C')},
       {.text = u"a\U0001F600b", .caret = 3, .start = 1, .end = 3, .clipboard = u"\U0001F600"}},
      // Cut.
      {"ctrl+x",
       {.text = kAB, .selStart = 5, .selEnd = 10, .clipboard = u"old"},
       {Ctrl('X')},
       {.text = u"alpha", .caret = 5, .start = 5, .end = 5, .clipboard = u" beta", .changes = 1}},
      {"shift+delete",
       {.text = kAB, .selEnd = 6, .clipboard = u"old"},
       {Shift(VK_DELETE)},
       {.text = u"beta", .clipboard = u"alpha ", .changes = 1}},
      {"wm_cut without selection",
       {.text = kAB, .selStart = 4, .selEnd = 4, .clipboard = u"old"},
       {Msg(WM_CUT)},
       {.text = kAB, .caret = 4, .start = 4, .end = 4, .clipboard = u"old"}},
      // Paste: at the caret, over the selection, up to a line break, up to the limit.
      {"ctrl+v",
       {.text = kAB, .selStart = 5, .selEnd = 5, .clipboard = u"XY"},
       {Ctrl('V')},
       {.text = u"alphaXY beta", .caret = 7, .start = 7, .end = 7, .clipboard = u"XY", .changes = 1}},
      {"shift+insert over selection",
       {.text = kAB, .selEnd = 5, .clipboard = u"omega"},
       {Shift(VK_INSERT)},
       {.text = u"omega beta", .caret = 5, .start = 5, .end = 5, .clipboard = u"omega", .changes = 1}},
      {"wm_paste stops at crlf",
       {.text = kAB, .selStart = 10, .selEnd = 10, .clipboard = u"+one\r\ntwo"},
       {Msg(WM_PASTE)},
       {.text = u"alpha beta+one", .caret = 14, .start = 14, .end = 14, .clipboard = u"+one\r\ntwo", .changes = 1}},
      {"paste stops at lf",
       {.clipboard = u"x\ny"},
       {Ctrl('V')},
       {.text = u"x", .caret = 1, .start = 1, .end = 1, .clipboard = u"x\ny", .changes = 1}},
      {"paste of a leading break",
       {.text = kAB, .selStart = 2, .selEnd = 2, .clipboard = u"\rtail"},
       {Ctrl('V')},
       {.text = kAB, .caret = 2, .start = 2, .end = 2, .clipboard = u"\rtail"}},
      {"paste past the limit",
       {.text = u"alpha", .selStart = 5, .selEnd = 5, .clipboard = u"12345", .limit = 8},
       {Ctrl('V')},
       {.text = u"alpha123", .caret = 8, .start = 8, .end = 8, .clipboard = u"12345", .changes = 1, .maxTexts = 1}},
      {"paste over selection at the limit",
       {.text = u"alpha", .selStart = 1, .selEnd = 4, .clipboard = u"WXYZ", .limit = 5},
       {Ctrl('V')},
       {.text = u"aWXYa", .caret = 4, .start = 4, .end = 4, .clipboard = u"WXYZ", .changes = 1, .maxTexts = 1}},
      {"paste of an empty clipboard", {.text = kAB, .selEnd = 5}, {Ctrl('V')}, {.text = kAB, .caret = 5, .end = 5}},
      // Clear deletes the selection and leaves the clipboard alone.
      {"wm_clear",
       {.text = kAB, .selEnd = 6, .clipboard = u"old"},
       {Msg(WM_CLEAR)},
       {.text = u"beta", .clipboard = u"old", .changes = 1}},
      {"wm_clear without selection",
       {.text = kAB, .selStart = 2, .selEnd = 2, .clipboard = u"old"},
       {Msg(WM_CLEAR)},
       {.text = kAB, .caret = 2, .start = 2, .end = 2, .clipboard = u"old"}},
      // Undo: typing and deleting run together unless the caret moves between.
      {"undo typing", {}, {Type(u"abc"), Ctrl('Z')}, {.text = u"", .changes = 4}},
      {"undo typing after a move",
       {},
       {Type(u"ab"), Key(VK_LEFT), Type(u"c"), Ctrl('Z')},
       {.text = u"ab", .caret = 1, .start = 1, .end = 1, .changes = 4}},
      {"undo typing over a selection",
       {.text = kAB, .selEnd = 5},
       {Type(u"xy"), Msg(WM_UNDO)},
       {.text = kAB, .caret = 5, .end = 5, .changes = 3}},
      {"undo backspaces",
       {.text = kAB, .selStart = 10, .selEnd = 10},
       {Key(VK_BACK), Key(VK_BACK), Key(VK_BACK), Ctrl('Z')},
       {.text = kAB, .caret = 10, .start = 7, .end = 10, .changes = 4}},
      {"undo backspace and delete",
       {.text = kAB, .selStart = 5, .selEnd = 5},
       {Key(VK_BACK), Key(VK_DELETE), Key(VK_DELETE), Ctrl('Z')},
       {.text = kAB, .caret = 7, .start = 4, .end = 7, .changes = 4}},
      {"undo a deleted selection",
       {.text = kAB, .selEnd = 6},
       {Key(VK_BACK), Ctrl('Z')},
       {.text = kAB, .caret = 6, .end = 6, .changes = 2}},
      {"undo paste",
       {.text = kAB, .selEnd = 5, .clipboard = u"XY"},
       {Ctrl('V'), Ctrl('Z')},
       {.text = kAB, .caret = 5, .end = 5, .clipboard = u"XY", .changes = 2}},
      {"undo cut",
       {.text = kAB, .selStart = 5, .selEnd = 10},
       {Ctrl('X'), Msg(EM_UNDO)},
       {.text = kAB, .caret = 10, .start = 5, .end = 10, .clipboard = u" beta", .changes = 2}},
      {"undo twice redoes",
       {},
       {Type(u"abc"), Ctrl('Z'), Ctrl('Z')},
       {.text = u"abc", .caret = 3, .end = 3, .changes = 5}},
      {"undo with nothing done",
       {.text = kAB, .selStart = 2, .selEnd = 2},
       {Ctrl('Z')},
       {.text = kAB, .caret = 2, .start = 2, .end = 2}},
      // Words: to the start of the next or previous word, Shift extending.
      {"ctrl+right", {.text = kABG}, {Ctrl(VK_RIGHT)}, {.text = kABG, .caret = 6, .start = 6, .end = 6}},
      {"ctrl+right to the end",
       {.text = kABG},
       {Ctrl(VK_RIGHT), Ctrl(VK_RIGHT), Ctrl(VK_RIGHT)},
       {.text = kABG, .caret = 16, .start = 16, .end = 16}},
      {"ctrl+right inside a word",
       {.text = kABG, .selStart = 7, .selEnd = 7},
       {Ctrl(VK_RIGHT)},
       {.text = kABG, .caret = 11, .start = 11, .end = 11}},
      {"ctrl+left",
       {.text = kABG, .selStart = 16, .selEnd = 16},
       {Ctrl(VK_LEFT)},
       {.text = kABG, .caret = 11, .start = 11, .end = 11}},
      {"ctrl+left over spaces",
       {.text = u"ab   cd", .selStart = 5, .selEnd = 5},
       {Ctrl(VK_LEFT)},
       {.text = u"ab   cd"}},
      {"ctrl+shift+right",
       {.text = kABG},
       {CtrlShift(VK_RIGHT), CtrlShift(VK_RIGHT)},
       {.text = kABG, .caret = 11, .end = 11}},
      {"ctrl+shift+left",
       {.text = kABG, .selStart = 16, .selEnd = 16},
       {CtrlShift(VK_LEFT)},
       {.text = kABG, .caret = 11, .start = 11, .end = 16}},
      {"ctrl+right drops the selection",
       {.text = kABG, .selEnd = 3},
       {Ctrl(VK_RIGHT)},
       {.text = kABG, .caret = 6, .start = 6, .end = 6}},
      // A password box gives nothing away but takes what is pasted.
      {"password ctrl+c",
       {.style = ES_PASSWORD, .text = u"secret", .selEnd = 6, .clipboard = u"old"},
       {Ctrl('C'), Msg(WM_COPY), Ctrl(VK_INSERT)},
       {.text = u"secret", .caret = 6, .end = 6, .clipboard = u"old"}},
      {"password ctrl+x",
       {.style = ES_PASSWORD, .text = u"secret", .selEnd = 6, .clipboard = u"old"},
       {Ctrl('X'), Msg(WM_CUT), Shift(VK_DELETE)},
       {.text = u"secret", .caret = 6, .end = 6, .clipboard = u"old"}},
      {"password paste",
       {.style = ES_PASSWORD, .text = u"secret", .selStart = 6, .selEnd = 6, .clipboard = u"!"},
       {Ctrl('V')},
       {.text = u"secret!", .caret = 7, .start = 7, .end = 7, .clipboard = u"!", .changes = 1}},
      // A read-only box copies and nothing more.
      {"read-only copy",
       {.style = ES_READONLY, .text = kAB, .selEnd = 5, .clipboard = u"old"},
       {Ctrl('C')},
       {.text = kAB, .caret = 5, .end = 5, .clipboard = u"alpha"}},
      {"read-only refuses",
       {.style = ES_READONLY, .text = kAB, .selEnd = 5, .clipboard = u"old"},
       {Ctrl('X'), Shift(VK_DELETE), Ctrl('V'), Shift(VK_INSERT), Msg(WM_PASTE), Msg(WM_CLEAR), Ctrl('Z')},
       {.text = kAB, .caret = 5, .end = 5, .clipboard = u"old"}},
      // The limit bounds what the user types and pastes, not a text set whole.
      {"wm_settext past the limit", {.text = kAB, .limit = 5}, {SetText(kABG)}, {.text = kABG, .changes = 1}},
      {"a new box takes a long text whole", {.text = sLong.c_str()}, {}, {.text = sLong.c_str()}},
      {"a new box's limit",
       {.text = sShort.c_str(), .selStart = kShort, .selEnd = kShort},
       {Type(u"ab")},
       {.text = sFull.c_str(),
        .caret = kShort + 1,
        .start = kShort + 1,
        .end = kShort + 1,
        .changes = 1,
        .maxTexts = 1}},
      {"typing at the limit",
       {.text = u"alpha", .selStart = 5, .selEnd = 5, .limit = 5},
       {Type(u"x")},
       {.text = u"alpha", .caret = 5, .start = 5, .end = 5, .maxTexts = 1}},
      {"typing over a selection past the limit",
       {.text = kAB, .selEnd = 5, .limit = 5},
       {Type(u"x")},
       {.text = kAB, .caret = 5, .end = 5, .maxTexts = 1}},
      {"pasting past the limit",
       {.text = kAB, .selStart = 10, .selEnd = 10, .clipboard = u"XY", .limit = 5},
       {Ctrl('V')},
       {.text = kAB, .caret = 10, .start = 10, .end = 10, .clipboard = u"XY", .maxTexts = 1}},
      {"deleting past the limit",
       {.text = kAB, .selStart = 10, .selEnd = 10, .limit = 5},
       {Key(VK_BACK)},
       {.text = u"alpha bet", .caret = 9, .start = 9, .end = 9, .changes = 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, null included, because an earlier case's copy would otherwise still be
    // there.
    PutClipboard(c.given.clipboard);
    HWND e = MakeEdit(c.given.style, c.given.text);
    // Sent after the box has its text, so a case can start beyond its limit, such as ten units
    // with a limit of 5. Zero is skipped because EM_LIMITTEXT takes it as a request for the
    // largest limit, not for the default.
    if (c.given.limit) SendMessageW(e, EM_LIMITTEXT, c.given.limit, 0);
    SendMessageW(e, EM_SETSEL, c.given.selStart, c.given.selEnd);
    for (const Step& step : c.steps) {
      step(e);
      // Without a pump between steps, a sent message such as WM_UNDO would overtake characters
      // still waiting in the queue.
      Pump();
    }
    EXPECT_EQ(Text(e), c.want.text);
    EXPECT_EQ(Sel(e), std::make_pair(c.want.start, c.want.end));
    EXPECT_EQ(ClipboardText(), c.want.clipboard);
    std::vector<WORD> want;
    // Two changes become EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, so the comparison below
    // checks the pairing and the order as well as the number.
    for (int i = 0; i < c.want.changes; ++i) want.insert(want.end(), {EN_UPDATE, EN_CHANGE});
    std::vector<WORD> got = Notifications();
    // std::erase both counts the EN_MAXTEXT codes and takes them out of got, so it must run before
    // the comparison with want. Their place among the other codes is not checked here;
    // PasteCutOffByTheLimitSaysSo does that.
    EXPECT_EQ(std::erase(got, static_cast<WORD>(EN_MAXTEXT)), static_cast<size_t>(c.want.maxTexts));
    EXPECT_EQ(got, want);
    EXPECT_EQ(Caret(e), c.want.caret);
    // Takes the box with it, so the next case starts with no other box that could hold the focus.
    DestroyWindow(parent);
  }
}

// Three units are there and the limit is 5, so "12" goes in and "345" is dropped. The order
// matters here: the change is announced first, then EN_MAXTEXT.
TEST_F(EditClipboard, PasteCutOffByTheLimitSaysSo) {
  PutClipboard(u"12345");
  HWND e = MakeEdit(0, u"abc");
  SendMessageW(e, EM_LIMITTEXT, 5, 0);
  SendMessageW(e, EM_SETSEL, 3, 3);
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), u"abc12");
  EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
}

// Another program sees the copied text and never an empty clipboard
// between: the box sets the machine's clipboard once per copy or cut.
TEST_F(EditClipboard, ACopyOrACutSetsTheMachinesClipboardOnce) {
  PutClipboard(u"old");
  HWND e = MakeEdit(0, u"alpha beta");
  SendMessageW(e, EM_SETSEL, 0, 5);
  // Read after PutClipboard() and compared as a difference, so that filling the clipboard for the
  // test does not count.
  int nSets = hl::ClipboardSets();
  Press({VK_CONTROL}, 'C');
  Pump();
  EXPECT_EQ(hl::ClipboardSets(), nSets + 1);
  EXPECT_EQ(ClipboardText(), u"alpha");
  nSets = hl::ClipboardSets();
  // The copy left 0..5 selected, so the cut puts the same "alpha" on the clipboard. The text alone
  // could not show that the cut wrote anything; the counter does.
  SendMessageW(e, WM_CUT, 0, 0);
  EXPECT_EQ(hl::ClipboardSets(), nSets + 1);
  EXPECT_EQ(ClipboardText(), u"alpha");
  EXPECT_EQ(Text(e), u" beta");
}

// Follows one box through the ways its undo record is made, emptied and refused. The parts build
// on each other: the text and caret left by one are the start of the next.
TEST_F(EditClipboard, TheUndoBufferFollowsSetTextReplaceSelAndItsMessages) {
  HWND e = MakeEdit(0, u"abc");
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  // The caret of a new box is at 0, so the text becomes "xabc" with the caret at 1.
  hl::Text(u"x");
  Pump();
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  SendMessageW(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessageW(e, EM_UNDO, 0, 0));  // a single-line box always answers TRUE
  EXPECT_EQ(Text(e), u"xabc");

  // TRUE in wParam asks for a replacement that can be undone. Nothing is selected, so "yz" goes in
  // at the caret and the undo takes it out again.
  SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"yz"));
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"xabc");
  // With FALSE the replacement leaves nothing to undo, and what the preceding undo could have
  // restored is gone too.
  SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"q"));
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));

  // Typed so that there is an edit to undo when the new text arrives; otherwise the check after it
  // would prove nothing.
  hl::Text(u"w");
  Pump();
  SetWindowTextW(e, u"fresh");  // a new text cannot be taken back
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  SendMessageW(e, WM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"fresh");

  // Setting the text put the caret back to 0, so this gives "vfresh".
  hl::Text(u"v");
  Pump();
  SendMessageW(e, EM_SETREADONLY, TRUE, 0);
  // Undo is tried by key and by message, and a read-only box must refuse both.
  Press({VK_CONTROL}, 'Z');
  Pump();
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"vfresh");  // a read-only box keeps its text
  SendMessageW(e, EM_SETREADONLY, FALSE, 0);
  // The record of typing "v" has survived the read-only spell, so the same message works once the
  // style is lifted.
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"fresh");
}

// The context menu's items as the box offered them, caught as the menu
// opened (WM_INITMENUPOPUP reaches the box, which owns the menu).
struct MenuSeen {
  // The box's own procedure, to which WatchMenu() hands on what it has looked at.
  WNDPROC next = nullptr;
  int nOpened = 0;
  std::vector<std::u16string> items;  // text, with "-" for a grayed item's end
  LPARAM lContextPoint = 0;
};
// Global because a window procedure has no parameter for a test's own data. It serves one watched
// box at a time; Watched() resets it for the next.
MenuSeen g_seen;

// Notes the two menu messages and passes them on like the rest, so the box still builds and runs
// its menu itself.
LRESULT CALLBACK WatchMenu(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CONTEXTMENU) g_seen.lContextPoint = lParam;
  if (msg == WM_INITMENUPOPUP) {
    ++g_seen.nOpened;
    // The items are those of the latest opening, while nOpened counts on until Watched() resets
    // it.
    g_seen.items.clear();
    auto menu = reinterpret_cast<HMENU>(wParam);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char16_t text[64] = u"";
      // Items are addressed by position, since a separator has no command id of its own to look
      // up.
      GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      // A separator becomes "|" and a grayed item gets a trailing "-", so a disabled Cut reads
      // "Cu&t-". One list of strings thus covers order, captions and state.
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
    // Cleared ahead of the base's teardown, so that a handler still set when a test ends does not
    // run into later ones.
    hl::SetIdleHandler(nullptr);
    EditClipboard::TearDown();
  }
  HWND Watched(DWORD style, const char16_t* text) {
    HWND e = MakeEdit(style, text);
    // The reset must precede the subclassing, because it would wipe the saved procedure in next.
    g_seen = MenuSeen{};
    g_seen.next = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchMenu)));
    return e;
  }
  // A right click in the box, then the steps while its menu is open.
  void RightClick(HWND e, std::vector<std::function<void()>> whileOpen) {
    POINT pt{20, 12};
    ClientToScreen(e, &pt);
    // Set up before the click: an open menu runs its own message loop inside the Pump() below,
    // which returns only after the menu has closed.
    Script(std::move(whileOpen));
    hl::Click(pt.x, pt.y, 1);
    Pump();
    // Kept in screen coordinates, the form in which WM_CONTEXTMENU reports the point.
    clickAt = pt;
  }
  POINT clickAt{};
};

// One row of the menu table; want lists the items in the notation WatchMenu() writes.
struct MenuCase {
  const char* name;
  DWORD style;
  const char16_t* text;
  DWORD selStart, selEnd;
  const char16_t* clipboard;
  bool undoable;  // one character typed first
  std::vector<std::u16string> want;
};

// Opens the menu once per state of the box and compares the whole list. Cut and Copy need a
// selection, Paste needs text on the clipboard, and Select All needs text that is not yet wholly
// selected.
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
    // The "a" is typed at the front and turns "alpha" into "aalpha". That is why the case selects
    // 0..6: six units are now the whole text, and Select All is grayed.
    if (c.undoable) {
      SendMessageW(e, EM_SETSEL, 0, 0);
      hl::Text(u"a");
      Pump();
    }
    // Set after the typing, which would have replaced the selection.
    SendMessageW(e, EM_SETSEL, c.selStart, c.selEnd);
    // Escape closes the menu without choosing anything, so the pump can return.
    RightClick(e, {[] { hl::KeyDown(VK_ESCAPE); }});
    EXPECT_EQ(g_seen.nOpened, 1);
    EXPECT_EQ(g_seen.items, c.want);
    DestroyWindow(parent);
  }
}

// One box goes through cut, select all, paste and undo, chosen by their mnemonics. Each part
// relies on the text, selection and clipboard left by the one before.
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
  // A menu asked for from the keyboard has no click point, and WM_CONTEXTMENU then carries -1.
  EXPECT_EQ(g_seen.lContextPoint, -1);
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{4}));

  Script({[] { hl::KeyDown('P'); }});  // &Paste over the selection: what was cut
  Press({}, VK_APPS);
  Pump();
  EXPECT_EQ(g_seen.nOpened, 3);
  // All of "beta" was selected, so the pasted "alpha " replaces it whole; the undo below brings
  // "beta" back.
  EXPECT_EQ(Text(e), u"alpha ");

  Script({[] { hl::KeyDown('U'); }});  // &Undo
  Press({}, VK_APPS);
  Pump();
  EXPECT_EQ(Text(e), u"beta");
  EXPECT_EQ(GetFocus(), e);
}

}  // namespace
}  // namespace kiv::test
