// What the backends ask of the windowing module through its host: the
// description of a top-level window, its frame under a point, its size
// limits, and the window system's moves, exposures and close requests
// arriving as the layer's own calls and messages.

#include <gtest/gtest.h>

#include "platform/backend/Backend.h"
#include "platform/controls/CommCtrl.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

using platform::backend::FrameArea;
using platform::backend::IWindowingHost;
using platform::backend::SizeLimits;
using platform::backend::TopLevelInfo;

class WindowingHost : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_pHost = platform::backend::WindowingHost();
    ASSERT_NE(m_pHost, nullptr) << "the windowing module registers itself before any window exists";
  }
  POINT ClientCenter(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT pt{rc.right / 2, rc.bottom / 2};
    ClientToScreen(hwnd, &pt);
    return pt;
  }
  IWindowingHost* m_pHost = nullptr;
};

TEST_F(WindowingHost, DescribesTopLevelWindows) {
  HWND owner = Top("Owner", {100, 100, 400, 300});
  HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  struct Case {
    const char* name;
    HWND hwnd;
    bool caption, sizable, topmost, noActivate, owned, tooltip, dialog;
  } cases[] = {
      {"an overlapped window", owner, true, true, false, false, false, false, false},
      {"a bare popup", Top("Popup", {0, 0, 50, 50}, WS_POPUP), false, false, false, false, false, false, false},
      {"a sizable topmost popup", Top("Topmost", {0, 0, 50, 50}, WS_POPUP | WS_THICKFRAME, WS_EX_TOPMOST), false, true,
       true, false, false, false, false},
      {"an owned window that is never activated",
       Top("Owned", {0, 0, 50, 50}, WS_POPUP, WS_EX_NOACTIVATE, kTestClass, owner), false, false, false, true, true,
       false, false},
      {"the tooltip control", tip, false, false, true, true, true, true, false},
      {"an owned dialog frame",
       Top("Dialog", {0, 0, 50, 50}, WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, kTestClass, owner), true, false, false,
       false, true, false, true},
  };
  for (const Case& c : cases) {
    TopLevelInfo info;
    ASSERT_TRUE(m_pHost->DescribeTopLevel(c.hwnd, &info)) << c.name;
    EXPECT_EQ(info.bCaption, c.caption) << c.name;
    EXPECT_EQ(info.bSizable, c.sizable) << c.name;
    EXPECT_EQ(info.bTopmost, c.topmost) << c.name;
    EXPECT_EQ(info.bNoActivate, c.noActivate) << c.name;
    EXPECT_EQ(info.hwndOwner, c.owned ? owner : nullptr) << c.name;
    EXPECT_EQ(info.bTooltip, c.tooltip) << c.name;
    EXPECT_EQ(info.bDialog, c.dialog) << c.name;
  }
}

TEST_F(WindowingHost, DescribesTitleAndGeometry) {
  HWND hwnd = Top("Main", {100, 100, 400, 300});
  SetWindowTextW(hwnd, u"Title");
  TopLevelInfo info;
  ASSERT_TRUE(m_pHost->DescribeTopLevel(hwnd, &info));
  EXPECT_EQ(info.sTitle, u"Title");
  RECT rc;
  GetWindowRect(hwnd, &rc);
  EXPECT_TRUE(EqualRect(&info.rcWindow, &rc));
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_EQ(info.rcClient.left, origin.x - rc.left);
  EXPECT_EQ(info.rcClient.top, origin.y - rc.top);

  DestroyWindow(hwnd);
  EXPECT_FALSE(m_pHost->DescribeTopLevel(hwnd, &info)) << "a window that is gone";
}

TEST_F(WindowingHost, AnswersWhichPartOfTheFrameIsUnderAPoint) {
  HWND main = Top("Main", {100, 100, 400, 300});
  HWND front = Top("Front", {350, 250, 450, 350}, WS_POPUP | WS_VISIBLE);
  POINT client{0, 0};
  ClientToScreen(main, &client);
  struct Case {
    const char* name;
    POINT pt;
    FrameArea area;
  } cases[] = {
      {"the caption", POINT{200, client.y - 5}, FrameArea::Caption},
      {"the left border", POINT{100, 200}, FrameArea::Left},
      {"the top-left corner", POINT{100, 100}, FrameArea::TopLeft},
      {"the client area", ClientCenter(main), FrameArea::None},
      {"another window in front", POINT{399, 299}, FrameArea::None},
      {"outside every window", POINT{1000, 900}, FrameArea::None},
  };
  for (const Case& c : cases) EXPECT_EQ(m_pHost->HitTest(main, c.pt), c.area) << c.name;
  EXPECT_EQ(m_pHost->HitTest(front, ClientCenter(front)), FrameArea::None);
}

TEST_F(WindowingHost, ReportsSizeLimitsThatTheWindowSets) {
  HWND sizable = Top("Sizable", {100, 100, 400, 300});
  Log().On(sizable, [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* pResult) {
    if (msg != WM_GETMINMAXINFO) return false;
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    mmi->ptMinTrackSize = POINT{200, 150};
    mmi->ptMaxTrackSize = POINT{800, 600};
    *pResult = 0;
    return true;
  });
  SizeLimits limits;
  ASSERT_TRUE(m_pHost->TrackSizeLimits(sizable, &limits));
  EXPECT_EQ(limits.szMin.cx, 200);
  EXPECT_EQ(limits.szMin.cy, 150);
  EXPECT_EQ(limits.szMax.cx, 800);
  EXPECT_EQ(limits.szMax.cy, 600);

  EXPECT_FALSE(m_pHost->TrackSizeLimits(Top("Popup", {0, 0, 50, 50}, WS_POPUP), &limits)) << "a bare popup";
}

TEST_F(WindowingHost, TakesTheWindowSystemsMovesAsTheLayersOwn) {
  HWND hwnd = Top("Main", {100, 100, 400, 300});
  struct Case {
    const char* name;
    RECT rcAsked;
    bool moved, sized;
    RECT rcAfter;
  } cases[] = {
      {"moved: the size stays", {150, 120, 999, 999}, true, false, {150, 120, 450, 320}},
      {"sized: the place stays", {0, 0, 350, 260}, false, true, {150, 120, 500, 380}},
      {"both", {10, 20, 310, 270}, true, true, {10, 20, 310, 270}},
  };
  for (const Case& c : cases) {
    m_pHost->MovedOrSized(hwnd, c.rcAsked, c.moved, c.sized);
    RECT rc;
    GetWindowRect(hwnd, &rc);
    EXPECT_TRUE(EqualRect(&rc, &c.rcAfter)) << c.name;
  }
}

TEST_F(WindowingHost, TurnsExposuresAndCloseRequestsIntoMessages) {
  HWND hwnd = Top("Main", {100, 100, 400, 300});
  Pump();
  Log().Clear();
  m_pHost->Exposed(hwnd);
  Pump();
  EXPECT_EQ(Table({WM_PAINT, WM_CLOSE}), (std::vector<std::string>{"Main:WM_PAINT"}));
  m_pHost->CloseRequested(hwnd);
  Pump();
  EXPECT_EQ(Table({WM_PAINT, WM_CLOSE}), (std::vector<std::string>{"Main:WM_PAINT", "Main:WM_CLOSE"}));
  EXPECT_FALSE(IsWindow(hwnd)) << "closed the way the layer closes it";
}

}  // namespace
}  // namespace kiv::test
