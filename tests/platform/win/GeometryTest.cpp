/*
 * Checks window rectangles, client areas, coordinate mapping, screen metrics and the per-window
 * values that styles and window longs hold. Most tests create a window, change it through one call
 * and compare exact rectangles, so a change of frame widths or limits in the platform layer shows
 * up here. Where messages matter, the log is cleared just before the call and read right after it
 * without a Pump, which proves that they were sent inside the call.
 */
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class Geometry : public WinTest {};

TEST_F(Geometry, MoveWindowAsksMinMaxThenSendsSizeSynchronously) {
  HWND a = Top("A", {100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Sets track limits of 200 to 500 wide and 150 to 400 high; returning false leaves the other
  // messages alone.
  Log().On(a, [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* r) {
    if (msg != WM_GETMINMAXINFO) return false;
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    mmi->ptMinTrackSize = POINT{200, 150};
    mmi->ptMaxTrackSize = POINT{500, 400};
    *r = 0;
    return true;
  });
  Log().Clear();
  // Asks for 100 by 900: the width is raised to the minimum 200 and the height cut to the maximum
  // 400, so the right edge is 10 + 200 = 210 and the bottom 20 + 400 = 420.
  ASSERT_TRUE(MoveWindow(a, 10, 20, 100, 900, TRUE));
  EXPECT_EQ(Table({WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<std::string>{"A:WM_WINDOWPOSCHANGING", "A:WM_GETMINMAXINFO", "A:WM_NCCALCSIZE",
                                      "A:WM_WINDOWPOSCHANGED", "A:WM_MOVE", "A:WM_SIZE"}));
  RECT rc;
  GetWindowRect(a, &rc);
  EXPECT_EQ(rc, (RECT{10, 20, 210, 420}));  // clamped to 200 x 400
  RECT client;
  GetClientRect(a, &client);
  auto size = Log().Of(WM_SIZE)[0];
  // WM_SIZE carries the client size, not the window size: width in the low word, height in the
  // high word.
  EXPECT_EQ(LOWORD(size.lParam), client.right);
  EXPECT_EQ(HIWORD(size.lParam), client.bottom);
  // The same rectangle again: nothing changed, no WM_SIZE.
  Log().Clear();
  MoveWindow(a, 10, 20, 200, 400, TRUE);
  EXPECT_TRUE(Log().Of(WM_SIZE).empty());
}

TEST_F(Geometry, ChildrenAreNotClampedAndPopupsWithoutFrameNeither) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND c = Child("C", a, 1, {0, 0, 50, 50});
  HWND p = Top("P", {0, 0, 5, 5}, WS_POPUP | WS_VISIBLE);
  Log().Clear();
  MoveWindow(c, 1, 2, 3, 4, TRUE);
  MoveWindow(p, 1, 2, 3, 4, TRUE);
  // Neither window is asked for limits, so 3 by 4 is taken as it is, and P ends at 1 + 3 = 4 and 2
  // + 4 = 6.
  EXPECT_TRUE(Log().Of(WM_GETMINMAXINFO).empty());
  RECT rc;
  GetWindowRect(p, &rc);
  EXPECT_EQ(rc, (RECT{1, 2, 4, 6}));
}

// For each style, the frame that AdjustWindowRectEx adds must be the frame that MoveWindow takes
// off again, with or without a menu bar.
TEST_F(Geometry, AdjustWindowRectMatchesTheClientAreaMoveWindowGives) {
  struct Case {
    DWORD style, exStyle;
    bool menu;
  } cases[] = {{WS_OVERLAPPEDWINDOW, 0, false},
               {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, false},
               {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, false},
               {WS_OVERLAPPEDWINDOW, 0, true},
               {WS_POPUP, WS_EX_TOOLWINDOW, false}};
  for (const auto& c : cases) {
    HMENU menu = c.menu ? CreateMenu() : nullptr;
    if (menu) AppendMenuW(menu, MF_STRING, 1, u"&File");
    HWND h = CreateWindowExW(c.exStyle, kTestClass, u"", c.style, 0, 0, 10, 10, nullptr, menu, nullptr, nullptr);
    // Starts as the wanted client area at the origin and grows outward by the frame, so left and
    // top end up zero or negative.
    RECT want{0, 0, 320, 240};
    ASSERT_TRUE(AdjustWindowRectEx(&want, c.style, c.menu, c.exStyle));
    MoveWindow(h, 50, 60, want.right - want.left, want.bottom - want.top, TRUE);
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client, (RECT{0, 0, 320, 240})) << std::hex << c.style << " " << c.exStyle << " " << c.menu;
    POINT pt{0, 0};
    ClientToScreen(h, &pt);
    // The client area begins inside the frame: were want.left -3, a window at x 50 would have its
    // client origin at 53.
    EXPECT_EQ(pt, (POINT{50 - want.left, 60 - want.top}));
    ScreenToClient(h, &pt);
    EXPECT_EQ(pt, (POINT{0, 0}));
    DestroyWindow(h);
  }
}

TEST_F(Geometry, ChildCoordinatesAndMapping) {
  HWND a = Top("A", {100, 100, 400, 300}, WS_POPUP | WS_VISIBLE);
  HWND c = Child("C", a, 1, {10, 20, 60, 70}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  RECT rc;
  GetWindowRect(c, &rc);
  // The child's position counts from the parent's client origin, which is 100,100 here because A
  // has no frame: 100 + 10 = 110 and 100 + 20 = 120.
  EXPECT_EQ(rc, (RECT{110, 120, 160, 170}));
  GetClientRect(c, &rc);
  // The border takes one pixel on each side: 50 - 2 = 48.
  EXPECT_EQ(rc, (RECT{0, 0, 48, 48}));
  POINT pt{0, 0};
  MapWindowPoints(c, a, &pt, 1);
  // The child's client origin in A's coordinates is its position plus the border: 10 + 1 and 20 +
  // 1.
  EXPECT_EQ(pt, (POINT{11, 21}));
  EXPECT_FALSE(IsWindowVisible(Child("H", a, 2, {0, 0, 1, 1}, WS_CHILD)));
  ShowWindow(a, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(c));  // a hidden parent hides its children
}

TEST_F(Geometry, MonitorWorkAreaAndMetricsFollowTheScreen) {
  hl::SetScreenSize(1280, 800);
  // Keeps 30 pixels at the top out of the work area, so that it differs from the monitor
  // rectangle.
  hl::SetWorkArea(RECT{0, 30, 1280, 800});
  HWND a = Top("A", {10, 10, 110, 110});
  HMONITOR mon = MonitorFromWindow(a, MONITOR_DEFAULTTONEAREST);
  ASSERT_NE(mon, nullptr);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ASSERT_TRUE(GetMonitorInfoW(mon, &mi));
  EXPECT_EQ(mi.rcMonitor, (RECT{0, 0, 1280, 800}));
  EXPECT_EQ(mi.rcWork, (RECT{0, 30, 1280, 800}));
  EXPECT_EQ(mi.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work, mi.rcWork);
  // Its cbSize stays 0, and the call refuses a structure that does not state its size.
  MONITORINFO bad{};
  EXPECT_FALSE(GetMonitorInfoW(mon, &bad));
  // With MONITOR_DEFAULTTONULL a point off the screen gets no nearest monitor.
  EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL), nullptr);
  hl::SetDpi(144);
  EXPECT_EQ(GetDpiForWindow(a), 144u);
  RECT desk;
  GetWindowRect(GetDesktopWindow(), &desk);
  EXPECT_EQ(desk, (RECT{0, 0, 1280, 800}));
  EXPECT_TRUE(IsWindow(GetDesktopWindow()));
  EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

TEST_F(Geometry, SetMenuChangesTheClientAreaAndSendsSize) {
  HWND a = Top("A", {0, 0, 300, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RECT before;
  GetClientRect(a, &before);
  HMENU menu = CreateMenu();
  AppendMenuW(menu, MF_STRING, 1, u"&File");
  Log().Clear();
  ASSERT_TRUE(SetMenu(a, menu));
  EXPECT_EQ(GetMenu(a), menu);
  RECT after;
  GetClientRect(a, &after);
  // The menu bar comes out of the client height, and one WM_SIZE reports the new height.
  EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
  ASSERT_EQ(Log().Of(WM_SIZE).size(), 1u);
  EXPECT_EQ(HIWORD(Log().Of(WM_SIZE)[0].lParam), after.bottom);
  // Detached before DestroyMenu, so the window is not left with a destroyed menu.
  SetMenu(a, nullptr);
  GetClientRect(a, &after);
  EXPECT_EQ(after, before);
  DestroyMenu(menu);
  HWND c = Child("C", a, 1, {0, 0, 10, 10});
  // A child window cannot have a menu bar, so even clearing it is refused.
  EXPECT_FALSE(SetMenu(c, nullptr));
}

TEST_F(Geometry, StylesThroughWindowLongs) {
  HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_BORDER, WS_EX_TOOLWINDOW);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(a, GWL_STYLE)), WS_POPUP | WS_VISIBLE | WS_BORDER);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(a, GWL_EXSTYLE)) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
  Log().Clear();
  SetWindowLongW(a, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_THICKFRAME));
  EXPECT_EQ(Table({WM_STYLECHANGING, WM_STYLECHANGED}),
            (std::vector<std::string>{"A:WM_STYLECHANGING", "A:WM_STYLECHANGED"}));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(a, GWL_STYLE)) & WS_THICKFRAME, WS_THICKFRAME);
  SetWindowLongPtrW(a, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtrW(a, GWLP_USERDATA), 1234);
  SetWindowLongPtrW(a, 0, 99);  // the class's extra bytes
  EXPECT_EQ(GetWindowLongPtrW(a, 0), 99);
  // Zero is also a valid stored value, so only the last error, cleared first, tells a bad offset
  // from an empty slot.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(a, 64), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  SetWindowTextW(a, u"Title");
  // Room for three characters and the NUL: "Title" is cut to "Tit", and the returned count leaves
  // the NUL out.
  WCHAR buf[4];
  EXPECT_EQ(GetWindowTextW(a, buf, 4), 3);
  EXPECT_EQ(std::u16string(buf), u"Tit");
  EXPECT_EQ(GetWindowTextLengthW(a), 5);
}

}  // namespace
}  // namespace kiv::test

namespace kiv::test {
namespace {

TEST_F(Geometry, HugeOrNegativeSizesAreBounded) {
  HWND p = Top("P", {0, 0, 10, 10}, WS_POPUP);
  MoveWindow(p, -100000, 100000, 1 << 30, -5, FALSE);
  RECT rc;
  GetWindowRect(p, &rc);
  // Positions are held to -32768..32767 and sizes to 0..8192: x -100000 becomes -32768, width 1 <<
  // 30 becomes 8192, and height -5 becomes 0, so the bottom equals the top.
  EXPECT_EQ(rc, (RECT{-32768, 32767, -32768 + 8192, 32767}));
  // Creation applies the same size limit as MoveWindow; a popup without a frame has a client area
  // as large as the window.
  HWND q =
      CreateWindowExW(0, kTestClass, u"", WS_POPUP, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, nullptr, nullptr, nullptr, nullptr);
  GetClientRect(q, &rc);
  EXPECT_EQ(rc, (RECT{0, 0, 8192, 8192}));
}

}  // namespace
}  // namespace kiv::test
