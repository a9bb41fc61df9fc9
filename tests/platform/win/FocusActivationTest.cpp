/*
 * Checks which windows receive activation and focus messages, and in what order, when focus moves,
 * another window is activated, the application loses the foreground, or a window is clicked, shown
 * or disabled. Each test sets up its windows, clears the log, makes one change and compares the
 * logged names with an exact list. Changes made through the headless backend need a Pump before
 * the check; direct calls such as SetFocus have sent their messages by the time they return.
 */
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// The filter for Table: other messages in the log do not show up in the compared lists.
const std::set<UINT> kFocus = {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS};

class FocusActivation : public WinTest {};

TEST_F(FocusActivation, SetFocusKillsTheOldWindowThenSetsTheNew) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND c1 = Child("C1", a, 1, {0, 0, 50, 50});
  HWND c2 = Child("C2", a, 2, {60, 0, 110, 50});
  SetFocus(c1);
  // Drops what creating the windows and the first SetFocus logged, so only the move from C1 to C2
  // is compared.
  Log().Clear();
  EXPECT_EQ(SetFocus(c2), c1);
  EXPECT_EQ(Table(kFocus), (std::vector<std::string>{"C1:WM_KILLFOCUS", "C2:WM_SETFOCUS"}));
  auto entries = Log().Entries();
  // Each message names the other side: WM_KILLFOCUS carries the window gaining the focus,
  // WM_SETFOCUS the one losing it.
  EXPECT_EQ(reinterpret_cast<HWND>(Log().Of(WM_KILLFOCUS)[0].wParam), c2);
  EXPECT_EQ(reinterpret_cast<HWND>(Log().Of(WM_SETFOCUS)[0].wParam), c1);
  Log().Clear();
  EXPECT_EQ(SetFocus(c2), c2);  // no change, no messages
  EXPECT_TRUE(Table(kFocus).empty());
}

TEST_F(FocusActivation, ActivatingAnotherWindowInThePlatformsOrder) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND c = Child("C", a, 1, {0, 0, 50, 50});
  HWND b = Top("B", {400, 0, 700, 300});
  SetForegroundWindow(a);
  SetFocus(c);
  Log().Clear();
  ASSERT_TRUE(SetForegroundWindow(b));
  // Activation concerns the top-level windows A and B, but the focus was in the child C, so C gets
  // WM_KILLFOCUS, and only after both activation pairs.
  EXPECT_EQ(Table(kFocus), (std::vector<std::string>{"A:WM_NCACTIVATE", "A:WM_ACTIVATE", "B:WM_NCACTIVATE",
                                                     "B:WM_ACTIVATE", "C:WM_KILLFOCUS", "B:WM_SETFOCUS"}));
  auto act = Log().Of(WM_ACTIVATE);
  EXPECT_EQ(LOWORD(act[0].wParam), WA_INACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(act[0].lParam), b);
  EXPECT_EQ(LOWORD(act[1].wParam), WA_ACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(act[1].lParam), a);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(FocusActivation, TheApplicationLosingAndRegainingTheForeground) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND b = Top("B", {400, 0, 700, 300});
  (void)a;
  ASSERT_EQ(GetActiveWindow(), b);
  Log().Clear();
  hl::SetAppActive(false);
  Pump();
  // WM_ACTIVATEAPP reaches both top-level windows, while only B, the active one, gets the
  // activation and focus messages. On the way back the order turns round and WM_ACTIVATEAPP comes
  // first.
  EXPECT_EQ(Table(kFocus), (std::vector<std::string>{"B:WM_NCACTIVATE", "B:WM_ACTIVATE", "B:WM_ACTIVATEAPP",
                                                     "A:WM_ACTIVATEAPP", "B:WM_KILLFOCUS"}));
  EXPECT_EQ(Log().Of(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  Log().Clear();
  hl::SetAppActive(true);
  Pump();
  EXPECT_EQ(Table(kFocus), (std::vector<std::string>{"B:WM_ACTIVATEAPP", "A:WM_ACTIVATEAPP", "B:WM_NCACTIVATE",
                                                     "B:WM_ACTIVATE", "B:WM_SETFOCUS"}));
  EXPECT_EQ(Log().Of(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetForegroundWindow(), b);
}

TEST_F(FocusActivation, AClickOnAnInactiveWindowActivatesItWithClickActive) {
  HWND a = Top("A", {0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
  HWND b = Top("B", {400, 0, 700, 300}, WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), b);
  Log().Clear();
  // The point lies inside A, which spans 0 to 300, and left of B, which starts at 400.
  hl::Click(50, 50);
  Pump();
  EXPECT_EQ(Table({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<std::string>{"A:WM_MOUSEACTIVATE", "B:WM_ACTIVATE", "A:WM_ACTIVATE", "A:WM_LBUTTONDOWN",
                                      "A:WM_LBUTTONUP"}));
  // Entry 0 is B going inactive; entry 1 is A, activated by the mouse.
  EXPECT_EQ(LOWORD(Log().Of(WM_ACTIVATE)[1].wParam), WA_CLICKACTIVE);
  EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(FocusActivation, ShowNaDoesNotActivate) {
  HWND a = Top("A", {0, 0, 300, 300});
  // Created without WS_VISIBLE, so A stays active until P is shown.
  HWND p = Top("P", {10, 10, 60, 60}, WS_POPUP, 0, kTestClass, a);
  Log().Clear();
  ShowWindow(p, SW_SHOWNA);
  EXPECT_TRUE(IsWindowVisible(p));
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_TRUE(Table(kFocus).empty());
  ShowWindow(p, SW_HIDE);
  ShowWindow(p, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), p);
}

TEST_F(FocusActivation, DisabledWindowsTakeNoFocusAndLoseIt) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND c = Child("C", a, 1, {0, 0, 50, 50});
  SetFocus(c);
  Log().Clear();
  // EnableWindow returns whether the window was disabled before the call, so FALSE is not a
  // failure here.
  EXPECT_FALSE(EnableWindow(c, FALSE));  // it was enabled
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(Table({WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE}),
            (std::vector<std::string>{"C:WM_CANCELMODE", "C:WM_KILLFOCUS", "C:WM_ENABLE"}));
  // Null could also mean that no window had the focus before, so GetFocus is checked as well.
  EXPECT_EQ(SetFocus(c), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(c, TRUE));  // it was disabled
  EXPECT_TRUE(IsWindowEnabled(c));
}

}  // namespace
}  // namespace kiv::test
