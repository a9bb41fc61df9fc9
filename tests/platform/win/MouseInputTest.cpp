/*
 * Injects pointer input into a headless window system and checks which messages the windows
 * receive, in what order and with what parameters. A typical test creates named windows, clears
 * the shared log, injects input through hl, and calls Pump so that the window procedures run and
 * the log fills. Table then reduces the log to "window:message" strings for the requested
 * messages, while Of returns the full entries of one message. The clear has to come after the
 * setup, because creating windows and placing the pointer may log messages too. Clicks are timed
 * by a clock that the tests advance themselves.
 */
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// Sign-extends each 16-bit half, so a point left of the client area stays negative: -50 comes back
// as -50, not 65486. It only unpacks; a wheel message's point comes out in screen coordinates.
POINT ClientPt(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

class MouseInput : public WinTest {
 protected:
  // A popup without frame at (100, 100), 200 x 100: client = window.
  HWND Plain(const std::string& name, int x, int y, const WCHAR* cls = kTestClass) {
    return Top(name, {x, y, x + 200, y + 100}, WS_POPUP | WS_VISIBLE, 0, cls);
  }
};

TEST_F(MouseInput, MovesAskTheHitTestAndCarryClientCoordinatesAndKeyFlags) {
  HWND a = Plain("A", 100, 100);
  Log().Clear();
  hl::MouseMove(150, 120);
  hl::KeyDown(VK_SHIFT);
  hl::MouseDown(0);
  hl::MouseMove(160, 130);
  Pump();
  // Shift adds no entry here because the table holds only the four requested messages. Each mouse
  // message is preceded by its own hit test and cursor query.
  EXPECT_EQ(Table({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN}),
            (std::vector<std::string>{"A:WM_NCHITTEST", "A:WM_SETCURSOR", "A:WM_MOUSEMOVE", "A:WM_NCHITTEST",
                                      "A:WM_SETCURSOR", "A:WM_LBUTTONDOWN", "A:WM_NCHITTEST", "A:WM_SETCURSOR",
                                      "A:WM_MOUSEMOVE"}));
  auto moves = Log().Of(WM_MOUSEMOVE);
  // The client origin is at (100, 100), so screen (150, 120) becomes (50, 20).
  EXPECT_EQ(ClientPt(moves[0].lParam), (POINT{50, 20}));
  // The flags are those of the moment of injection, not of retrieval: Shift and the button were
  // already down when Pump ran, yet the first move carries none.
  EXPECT_EQ(moves[0].wParam, 0u);
  EXPECT_EQ(moves[1].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
  // A press counts its own button as down.
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN)[0].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
  (void)a;
}

TEST_F(MouseInput, CaptureInsideAndOutsideTheWindow) {
  HWND a = Plain("A", 100, 100);
  HWND b = Plain("B", 400, 100);
  hl::MouseMove(150, 150);
  // Delivers the uncaptured move first, so that the clear below removes its hit test from the log.
  Pump();
  SetCapture(a);
  Log().Clear();
  hl::MouseMove(450, 150);  // over B, but A holds the capture
  hl::MouseMove(50, 20);    // left of and above A
  Pump();
  // Under capture no hit test is asked. Both moves arrive separately, although A receives both and
  // they are pumped together.
  EXPECT_EQ(Table({WM_NCHITTEST, WM_MOUSEMOVE}), (std::vector<std::string>{"A:WM_MOUSEMOVE", "A:WM_MOUSEMOVE"}));
  auto moves = Log().Of(WM_MOUSEMOVE);
  // Relative to A's origin at (100, 100): 450 - 100 = 350 and 50 - 100 = -50.
  EXPECT_EQ(ClientPt(moves[0].lParam), (POINT{350, 50}));
  EXPECT_EQ(ClientPt(moves[1].lParam), (POINT{-50, -80}));  // signed client coordinates
  Log().Clear();
  // No Pump follows: the old holder hears of the change before SetCapture returns, and lParam
  // names the new holder.
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(Table({WM_CAPTURECHANGED}), (std::vector<std::string>{"A:WM_CAPTURECHANGED"}));
  EXPECT_EQ(reinterpret_cast<HWND>(Log().Of(WM_CAPTURECHANGED)[0].lParam), b);
  Log().Clear();
  ReleaseCapture();
  EXPECT_EQ(Table({WM_CAPTURECHANGED}), (std::vector<std::string>{"B:WM_CAPTURECHANGED"}));
  // Nobody takes over on a plain release, so lParam is null.
  EXPECT_EQ(Log().Of(WM_CAPTURECHANGED)[0].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseInput, OneLeavePerTrackMouseEvent) {
  HWND a = Plain("A", 100, 100);
  Plain("B", 400, 100);
  hl::MouseMove(150, 150);
  Pump();
  // One request buys one leave. The pointer must already be inside A here, or the leave would come
  // at once, as the end of this test shows.
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  Log().Clear();
  hl::MouseMove(160, 150);  // still inside
  hl::MouseMove(450, 150);  // out: the one leave
  hl::MouseMove(150, 150);  // back in: tracking has ended
  hl::MouseMove(450, 150);
  Pump();
  EXPECT_EQ(Table({WM_MOUSELEAVE}), (std::vector<std::string>{"A:WM_MOUSELEAVE"}));
  // Asked while the pointer is outside, the leave comes at once.
  Log().Clear();
  // The pointer still rests at (450, 150), over B.
  ASSERT_TRUE(TrackMouseEvent(&tme));
  Pump();
  EXPECT_EQ(Table({WM_MOUSELEAVE}), (std::vector<std::string>{"A:WM_MOUSELEAVE"}));
}

// A move off every window yields no input, only the leave it posts: the same
// retrieval returns that.
TEST_F(MouseInput, AMoveOffEveryWindowHandsOverItsLeaveAtOnce) {
  HWND a = Plain("A", 100, 100);
  hl::MouseMove(150, 150);
  Pump();
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  hl::MouseMove(5000, 5000);
  MSG msg{};
  // A single retrieval with no Pump before it: the move has to be processed and its leave returned
  // within this one call.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSELEAVE));
  EXPECT_EQ(msg.hwnd, a);
}

TEST_F(MouseInput, LeaveWhileCapturedWaitsForTheRelease) {
  HWND a = Plain("A", 100, 100);
  hl::MouseMove(150, 150);
  Pump();
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a, HOVER_DEFAULT};
  TrackMouseEvent(&tme);
  SetCapture(a);
  Log().Clear();
  hl::MouseMove(600, 600);
  Pump();
  // While A holds the capture, the pointer at (600, 600) does not yet count as having left.
  EXPECT_TRUE(Table({WM_MOUSELEAVE}).empty());
  ReleaseCapture();
  // No further move is injected; the release alone makes the leave due.
  Pump();
  EXPECT_EQ(Table({WM_MOUSELEAVE}), (std::vector<std::string>{"A:WM_MOUSELEAVE"}));
}

TEST_F(MouseInput, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  Plain("D", 100, 100, kTestClass);
  Plain("P", 400, 100, kPlainClass);
  const std::set<UINT> buttons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  // The x of the first click picks the window (150 hits D, 450 hits P), gap is the clock time
  // between the clicks, and dx shifts the second one. Each case after the first spoils one
  // condition: time, place, then class style.
  struct Case {
    int x;
    uint64_t gap;
    int dx;
    std::vector<std::string> expected;
  } cases[] = {
      {150, 100, 0, {"D:WM_LBUTTONDOWN", "D:WM_LBUTTONUP", "D:WM_LBUTTONDBLCLK", "D:WM_LBUTTONUP"}},
      {150, 600, 0, {"D:WM_LBUTTONDOWN", "D:WM_LBUTTONUP", "D:WM_LBUTTONDOWN", "D:WM_LBUTTONUP"}},
      {150, 100, 5, {"D:WM_LBUTTONDOWN", "D:WM_LBUTTONUP", "D:WM_LBUTTONDOWN", "D:WM_LBUTTONUP"}},
      {450, 100, 0, {"P:WM_LBUTTONDOWN", "P:WM_LBUTTONUP", "P:WM_LBUTTONDOWN", "P:WM_LBUTTONUP"}},
  };
  for (const auto& c : cases) {
    // Longer than the gap of 600 that already counts as too late, so cases cannot pair with each
    // other.
    hl::AdvanceClock(1000);  // no earlier click counts
    Log().Clear();
    hl::Click(c.x, 150);
    Pump();
    hl::AdvanceClock(c.gap);
    hl::Click(c.x + c.dx, 150);
    Pump();
    EXPECT_EQ(Table(buttons), c.expected) << c.x << " " << c.gap << " " << c.dx;
  }
  // A third press starts a new pair.
  hl::AdvanceClock(1000);
  Log().Clear();
  // The clock stands still, so only the used-up pair keeps the third press from being another
  // double click.
  for (int i = 0; i < 3; ++i) hl::Click(150, 150);
  Pump();
  EXPECT_EQ(Table({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<std::string>{"D:WM_LBUTTONDOWN", "D:WM_LBUTTONDBLCLK", "D:WM_LBUTTONDOWN"}));
}

TEST_F(MouseInput, TransparentHitTestsPassToTheWindowBelow) {
  HWND below = Plain("Below", 100, 100);
  // Covers the same rectangle as Below and is created later, so it lies on top and is asked first.
  HWND above = Top("Above", {100, 100, 300, 200}, WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE);
  Log().On(above, [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_NCHITTEST) return false;
    *r = HTTRANSPARENT;
    return true;
  });
  Log().Clear();
  hl::MouseMove(150, 150);
  Pump();
  EXPECT_EQ(Table({WM_NCHITTEST, WM_MOUSEMOVE}),
            (std::vector<std::string>{"Above:WM_NCHITTEST", "Below:WM_NCHITTEST", "Below:WM_MOUSEMOVE"}));
  // The transparent answer steers mouse input only; this lookup still names the upper window.
  EXPECT_EQ(WindowFromPoint(POINT{150, 150}), above);
  (void)below;
}

TEST_F(MouseInput, ACaptionPressMovesTheWindowAndABorderPressResizesIt) {
  HWND a = Top("A", {100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Log().On(a, [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* r) {
    if (msg != WM_GETMINMAXINFO) return false;
    // Sets the limit that the border drag below runs into.
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{250, 150};
    *r = 0;
    return true;
  });
  Log().Clear();
  hl::MouseMove(200, 110);  // in the caption
  // The whole drag is queued before Pump, so the press finds its moves and its release already
  // waiting.
  hl::MouseDown(0);
  hl::MouseMove(230, 150);
  hl::MouseUp(0);
  Pump();
  // The drag consumes the release, so no WM_LBUTTONUP reaches the window.
  EXPECT_EQ(
      Table({WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE, WM_LBUTTONUP}),
      (std::vector<std::string>{"A:WM_NCLBUTTONDOWN", "A:WM_SYSCOMMAND", "A:WM_ENTERSIZEMOVE", "A:WM_EXITSIZEMOVE"}));
  EXPECT_EQ(Log().Of(WM_NCLBUTTONDOWN)[0].wParam, static_cast<WPARAM>(HTCAPTION));
  RECT rc;
  GetWindowRect(a, &rc);
  // The pointer went from (200, 110) to (230, 150), so every edge shifts by 30 and 40.
  EXPECT_EQ(rc, (RECT{130, 140, 430, 340}));
  // The left border, dragged to the right past the minimum width: the right edge stays.
  hl::MouseMove(131, 200);
  hl::MouseDown(0);
  hl::MouseMove(300, 200);
  hl::MouseUp(0);
  Pump();
  GetWindowRect(a, &rc);
  // Following the pointer would put the left edge at 299 and leave a width of 131. The minimum of
  // 250 stops it at 430 - 250 = 180.
  EXPECT_EQ(rc, (RECT{180, 140, 430, 340}));
}

TEST_F(MouseInput, TheWheelGoesToTheFocusWindowInScreenCoordinates) {
  HWND a = Plain("A", 100, 100);
  HWND c = Child("C", a, 1, {0, 0, 50, 50});
  Plain("B", 400, 100);
  SetForegroundWindow(a);
  SetFocus(c);
  Log().Clear();
  hl::MouseMove(450, 150);  // over B: the wheel still goes to the focus
  hl::Wheel(-WHEEL_DELTA);
  Pump();
  // C does not handle the wheel, so default processing passes it on to its parent A.
  EXPECT_EQ(Table({WM_MOUSEWHEEL}), (std::vector<std::string>{"C:WM_MOUSEWHEEL", "A:WM_MOUSEWHEEL"}));
  auto wheel = Log().Of(WM_MOUSEWHEEL)[0];
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel.wParam), -WHEEL_DELTA);
  EXPECT_EQ(ClientPt(wheel.lParam), (POINT{450, 150}));
}

TEST_F(MouseInput, CursorPositionAndStandardCursors) {
  Plain("A", 100, 100);
  hl::MouseMove(123, 145);
  POINT pt;
  // No Pump is needed: the position changes with the injection, not with the retrieval.
  GetCursorPos(&pt);
  EXPECT_EQ(pt, (POINT{123, 145}));
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  HCURSOR we = LoadCursorW(nullptr, IDC_SIZEWE);
  EXPECT_NE(arrow, nullptr);
  EXPECT_NE(arrow, we);
  // Standard cursors are shared, so loading one again gives the same handle and none is destroyed
  // here.
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
  SetCursor(we);
  // SetCursor returns the cursor it replaces.
  EXPECT_EQ(SetCursor(arrow), we);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
}

}  // namespace
}  // namespace kiv::test
