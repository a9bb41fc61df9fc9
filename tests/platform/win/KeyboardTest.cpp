/*
 * Feeds keys and text into the headless backend and checks what the focused window receives. Input
 * is only queued at first; Pump then retrieves and dispatches it, and that is when characters and
 * key states appear. The tests read the log or a handler's notes afterwards.
 */
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class Keyboard : public WinTest {};

TEST_F(Keyboard, KeysGoToTheFocusWithRepeatAndTransitionBits) {
  HWND a = Top("A", {0, 0, 100, 100});
  HWND c = Child("C", a, 1, {0, 0, 50, 50});
  SetFocus(c);
  Log().Clear();
  hl::KeyDown('A');
  hl::KeyDown('A');  // held: an auto-repeat
  hl::KeyUp('A');
  Pump();
  EXPECT_EQ(Table({WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
            (std::vector<std::string>{"C:WM_KEYDOWN", "C:WM_CHAR", "C:WM_KEYDOWN", "C:WM_CHAR", "C:WM_KEYUP"}));
  auto downs = Log().Of(WM_KEYDOWN);
  EXPECT_EQ(LOWORD(downs[0].lParam), 1);
  // Bit 30 holds the key's previous state and tells a first press from an auto-repeat.
  EXPECT_EQ(downs[0].lParam & (1 << 30), 0);  // was up
  EXPECT_NE(downs[1].lParam & (1 << 30), 0);  // was down: repeat
  auto up = Log().Of(WM_KEYUP)[0];
  // Bit 31 marks a release.
  EXPECT_NE(static_cast<DWORD>(up.lParam) & 0x80000000u, 0u);
  EXPECT_EQ(Log().Of(WM_CHAR)[0].wParam, static_cast<WPARAM>(u'a'));
}

TEST_F(Keyboard, KeyStateIsTheStateOfTheMessageBeingHandled) {
  HWND a = Top("A", {0, 0, 100, 100});
  std::vector<bool> shiftDown;
  Log().On(a, [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
    // A negative result means the key is down.
    if (msg == WM_KEYDOWN && wParam == VK_TAB) shiftDown.push_back(GetKeyState(VK_SHIFT) < 0);
    return false;
  });
  hl::KeyDown(VK_SHIFT);
  hl::KeyDown(VK_TAB);
  hl::KeyUp(VK_TAB);
  hl::KeyUp(VK_SHIFT);
  hl::KeyDown(VK_TAB);  // all five are queued before any is handled
  Pump();
  // Shift is already up when the pump starts, yet the first Tab sees it down: the state follows
  // the messages retrieved, not the latest input.
  EXPECT_EQ(shiftDown, (std::vector<bool>{true, false}));
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  (void)a;
}

TEST_F(Keyboard, ShiftedCharactersTextInputAndSystemKeys) {
  HWND a = Top("A", {0, 0, 100, 100});
  Log().Clear();
  hl::KeyDown(VK_SHIFT);
  hl::KeyDown('1');
  hl::KeyUp('1');
  hl::KeyUp(VK_SHIFT);
  hl::Text(u"\u3042z");
  hl::KeyDown(VK_MENU);
  hl::KeyDown(VK_F4);  // Alt+F4 closes through the default processing
  Pump();
  std::u16string chars;
  for (auto& r : Log().Of(WM_CHAR)) chars.push_back(static_cast<char16_t>(r.wParam));
  EXPECT_EQ(chars, u"!\u3042z");
  // Alt itself and F4 both arrive as WM_SYSKEYDOWN, hence the two entries.
  EXPECT_EQ(Table({WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE}),
            (std::vector<std::string>{"A:WM_SYSKEYDOWN", "A:WM_SYSKEYDOWN", "A:WM_SYSCOMMAND", "A:WM_CLOSE"}));
  EXPECT_FALSE(IsWindow(a));
}

}  // namespace
}  // namespace kiv::test
