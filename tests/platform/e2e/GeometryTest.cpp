// Geometry between the layer and the window system: the window manager's
// resizes and moves become WM_SIZE and WM_MOVE, the layer's moves and sizes
// reach the screen, the minimum track size holds, the hit test answers for
// native moves and resizes, titles, and the display as the screen and work
// area.

#include <SDL.h>

#include "platform/backend/Sdl.h"
#include "tests/e2e_support/ScreenCheck.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XvfbServer.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

// Both helpers named Of bring their side to the same form, the X server's answer and the layer's
// RECT, so a test can compare the two with a plain ==.
class GeometryE2eTest : public SdlWindowTest {
 protected:
  struct XGeometry {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const XGeometry&) const = default;
  };
  // A failed query fails the test without ending it. The lambdas given to PumpUntil call this over
  // and over, so one failed query fails the test even if a later one matches.
  static XGeometry Of(unsigned long xwin) {
    XGeometry g;
    EXPECT_TRUE(xi::WindowGeometry(xwin, &g.x, &g.y, &g.cx, &g.cy));
    return g;
  }
  // A RECT's right and bottom lie just outside it, so the differences are the size: {800, 500,
  // 920, 590} gives 800, 500, 120, 90.
  static XGeometry Of(const RECT& rc) { return XGeometry{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}; }
  // WM_SIZE carries the client area's width in the low word of lParam and its height in the high
  // word.
  static bool SizeIs(const Received& r, int cx, int cy) { return r.lParam == MAKELPARAM(cx, cy); }
};

TEST_F(GeometryE2eTest, AResizeByTheWindowSystemBecomesWmSizeAndIsRepainted) {
  HWND hwnd = Open(u"kiv-e2e-resize", RECT{100, 100, 500, 400});
  ASSERT_TRUE(hwnd);
  // RGB(40, 80, 120) is 0x28, 0x50, 0x78, looked for on the screen as 0x285078. A COLORREF keeps
  // red in its lowest byte, so the two numbers are not interchangeable.
  PaintWith(hwnd, SolidFill(RGB(40, 80, 120)));
  unsigned long xwin = XWindowNamed("kiv-e2e-resize");
  ASSERT_NE(xwin, 0u);
  RECT before;
  // Kept to show below that a resize leaves the top left corner where it was.
  GetWindowRect(hwnd, &before);
  ASSERT_TRUE(xi::ResizeWindow(xwin, 450, 330));
  EXPECT_TRUE(WaitForMessage(WM_SIZE, hwnd, [](const Received& r) { return SizeIs(r, 450, 330); }));
  RECT client, window;
  GetClientRect(hwnd, &client);
  GetWindowRect(hwnd, &window);
  EXPECT_EQ(client.right, 450);
  EXPECT_EQ(client.bottom, 330);
  EXPECT_EQ(window.left, before.left);
  EXPECT_EQ(window.top, before.top);
  e2e::XwdImage shot;
  // Taken after WM_SIZE, so it spans the new 450 by 330 area. A strip left unpainted by the resize
  // would count as mismatches.
  RECT onScreen = ClientOnScreen(hwnd);
  EXPECT_TRUE(
      e2e::WaitForScreen([&](const e2e::XwdImage& img) { return Mismatches(img, onScreen, 0x285078u) == 0; }, &shot));
}

TEST_F(GeometryE2eTest, AMoveByTheWindowSystemMovesTheWindow) {
  HWND hwnd = Open(u"kiv-e2e-move", RECT{100, 100, 400, 300});
  ASSERT_TRUE(hwnd);
  unsigned long xwin = XWindowNamed("kiv-e2e-move");
  ASSERT_NE(xwin, 0u);
  RECT client = ClientOnScreen(hwnd);
  ASSERT_TRUE(xi::MoveWindow(xwin, 600, 350));
  // WM_MOVE gives the client area's origin. The X window is that area, so the point asked for
  // comes back unchanged, with no frame to add.
  EXPECT_TRUE(WaitForMessage(WM_MOVE, hwnd, [](const Received& r) { return r.lParam == MAKELPARAM(600, 350); }));
  RECT moved = ClientOnScreen(hwnd);
  EXPECT_EQ(moved.left, 600);
  EXPECT_EQ(moved.top, 350);
  EXPECT_EQ(moved.right - moved.left, client.right - client.left);
  EXPECT_EQ(moved.bottom - moved.top, client.bottom - client.top);
}

TEST_F(GeometryE2eTest, TheLayersMovesAndSizesReachTheScreen) {
  HWND framed = Open(u"kiv-e2e-framed", RECT{100, 100, 400, 300});
  HWND plain = Open(u"kiv-e2e-plain", RECT{500, 100, 700, 250}, WS_POPUP);
  ASSERT_TRUE(framed && plain);
  unsigned long xFramed = XWindowNamed("kiv-e2e-framed"), xPlain = XWindowNamed("kiv-e2e-plain");
  ASSERT_TRUE(xFramed && xPlain);
  // MoveWindow takes the outer rectangle, frame included. The X window is therefore compared with
  // the client area as the layer reports it, not with these numbers.
  MoveWindow(framed, 150, 420, 360, 250, TRUE);
  MoveWindow(plain, 800, 500, 120, 90, TRUE);
  e2e::DispatchPending();
  // A framed window shows its client area; a plain one all of itself.
  EXPECT_TRUE(e2e::PumpUntil([&] { return Of(xFramed) == Of(ClientOnScreen(framed)); }));
  // WS_POPUP alone has no frame, so here the numbers given to MoveWindow are also those of the X
  // window.
  EXPECT_TRUE(e2e::PumpUntil([&] { return Of(xPlain) == (XGeometry{800, 500, 120, 90}); }));
  EXPECT_FALSE(SDL_GetWindowFlags(platform::sdl::WindowOf(framed)) & SDL_WINDOW_BORDERLESS);
  EXPECT_TRUE(SDL_GetWindowFlags(platform::sdl::WindowOf(plain)) & SDL_WINDOW_BORDERLESS);
}

TEST_F(GeometryE2eTest, TheMinimumTrackSizeHoldsAgainstTheWindowSystem) {
  // WS_OVERLAPPEDWINDOW does not include WS_VISIBLE, so the window stays hidden until the handler
  // below is in place and ShowWindow is called.
  HWND hwnd = CreateWindowExW(0, u"KivE2eWindow", u"kiv-e2e-min", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_TRUE(hwnd);
  On(hwnd, [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* pResult) {
    if (msg != WM_GETMINMAXINFO) return false;
    // The minimum track size counts the whole window with its frame, while SDL's minimum is for
    // the client area.
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{320, 260};
    *pResult = 0;
    return true;
  });
  ShowWindow(hwnd, SW_SHOW);
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // A client rectangle starts at 0, 0, so its right and bottom are its size and the rest of the
  // window is frame. Were the frame 8 by 30, SDL's minimum would have to be 312 by 230.
  int frameW = (window.right - window.left) - client.right, frameH = (window.bottom - window.top) - client.bottom;
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(platform::sdl::WindowOf(hwnd), &minW, &minH);
  EXPECT_EQ(minW, 320 - frameW);
  EXPECT_EQ(minH, 260 - frameH);
  unsigned long xwin = XWindowNamed("kiv-e2e-min");
  ASSERT_NE(xwin, 0u);
  ASSERT_TRUE(xi::ResizeWindow(xwin, 60, 40));  // without a window manager nothing but the layer holds it
  // The message must already carry the size held to the minimum, not the 60 by 40 asked for.
  EXPECT_TRUE(WaitForMessage(WM_SIZE, hwnd, [&](const Received& r) { return SizeIs(r, 320 - frameW, 260 - frameH); }));
  // The X window itself has to grow back too, or the layer and the screen would disagree about the
  // size.
  EXPECT_TRUE(e2e::PumpUntil([&] { return Of(xwin).cx == 320 - frameW && Of(xwin).cy == 260 - frameH; }));
}

TEST_F(GeometryE2eTest, TheHitTestAnswersForNativeMovesAndResizes) {
  HWND sizable = Open(u"kiv-e2e-sizable", RECT{200, 200, 400, 350}, WS_POPUP | WS_THICKFRAME);
  HWND dragged = Open(u"kiv-e2e-drag", RECT{500, 200, 700, 350}, WS_POPUP);
  ASSERT_TRUE(sizable && dragged);
  // WM_NCHITTEST passes screen coordinates, while HitTestAt takes a point in the window. The
  // window's top is at 200, so y 10 arrives as 210 and is caption, and y 60 arrives as 260 and is
  // client.
  On(dragged, [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* pResult) {
    if (msg != WM_NCHITTEST) return false;
    *pResult = GET_Y_LPARAM(lParam) < 230 ? HTCAPTION : HTCLIENT;  // a caption drawn in the client area
    return true;
  });
  using platform::sdl::HitTestAt;
  EXPECT_EQ(HitTestAt(dragged, POINT{50, 10}), SDL_HITTEST_DRAGGABLE);
  EXPECT_EQ(HitTestAt(dragged, POINT{50, 60}), SDL_HITTEST_NORMAL);
  // This window has no handler, so WS_THICKFRAME alone decides. It is 200 by 150: x 1 is on the
  // left border, 198, 148 is in the bottom right corner, and 100, 70 is well inside.
  EXPECT_EQ(HitTestAt(sizable, POINT{1, 70}), SDL_HITTEST_RESIZE_LEFT);
  EXPECT_EQ(HitTestAt(sizable, POINT{198, 148}), SDL_HITTEST_RESIZE_BOTTOMRIGHT);
  EXPECT_EQ(HitTestAt(sizable, POINT{100, 70}), SDL_HITTEST_NORMAL);
  // A child answering HTTRANSPARENT leaves the answer to its parent.
  HWND child = CreateWindowExW(0, u"KivE2eWindow", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, dragged, nullptr,
                               nullptr, nullptr);
  // The child covers the top 20 rows of its parent, so the point 50, 10 meets it first. The
  // parent's caption answer is reached only if HTTRANSPARENT passes the question on.
  On(child, [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* pResult) {
    if (msg != WM_NCHITTEST) return false;
    *pResult = HTTRANSPARENT;
    return true;
  });
  EXPECT_EQ(HitTestAt(dragged, POINT{50, 10}), SDL_HITTEST_DRAGGABLE);
}

TEST_F(GeometryE2eTest, TheTitleIsTheWindowText) {
  HWND hwnd = Open(u"kiv-e2e-title", RECT{100, 100, 400, 300});
  ASSERT_TRUE(hwnd);
  unsigned long xwin = XWindowNamed("kiv-e2e-title");
  ASSERT_NE(xwin, 0u);
  // The X window was looked up by its old title before this call, since that name is gone
  // afterwards. The text goes in as UTF-16 and is read back as UTF-8, three bytes for each of the
  // last three characters.
  ASSERT_TRUE(SetWindowTextW(hwnd, u"kiv-e2e \u65E5\u672C\u8A9E"));
  EXPECT_TRUE(e2e::PumpUntil([&] { return xi::WindowName(xwin) == "kiv-e2e \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"; }));
}

TEST_F(GeometryE2eTest, TheDisplayIsTheScreenAndItsUsableBoundsTheWorkArea) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  EXPECT_EQ(work.left, usable.x);
  EXPECT_EQ(work.top, usable.y);
  // SDL gives a position and a size, a RECT gives edges, so the width is added to x and the height
  // to y.
  EXPECT_EQ(work.right, usable.x + usable.w);
  EXPECT_EQ(work.bottom, usable.y + usable.h);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), e2e::kScreenWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), e2e::kScreenHeight);
  MONITORINFO mi{};
  // GetMonitorInfoW needs the size filled in beforehand to know which structure it was given.
  mi.cbSize = sizeof(mi);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTOPRIMARY), &mi));
  EXPECT_EQ(mi.rcMonitor.right, e2e::kScreenWidth);
  EXPECT_EQ(mi.rcWork.bottom, work.bottom);
}

}  // namespace
}  // namespace kiv::test
