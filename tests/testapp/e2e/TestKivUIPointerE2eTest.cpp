// TestKivUI and a pointer at rest, with no window manager and under
// openbox: a tooltip never takes the pointer from the window beneath it, so
// resting inside one tip's rectangle on the next panel brings that panel's
// tip; over a check box's or a radio button's mark the control's own tip
// shows and stays; and a popup that maps under the still pointer leaves a menu opened
// by the keyboard on its first item, whose mnemonic still chooses.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"
#include "tests/testapp/e2e/XWindowWatch.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace xs = e2e::xserver;

constexpr int kBarHeight = 20;  // TestKivUI's own menu bar, above the client area
constexpr int kTipBelow = 24;   // the window frame panel shows its tip this far below the pointer
// two_tips.xml: a 320x120 frame, its buttons at x 10 to 310, y 10 to 40 and 44 to 74.
constexpr int kFrameWidth = 320, kFrameHeight = 120;
constexpr int kSecondTop = 44, kSecondBottom = 74;
// check_marks.xml: a 320x80 frame; the check box's mark at x 12 to 28, y 12
// to 28, the radio button's at y 46 to 62, their captions from x 30 on.
constexpr int kMarksWidth = 320, kMarksHeight = 80;

class TestKivUIPointerE2e : public TestKivUIManagedE2e {
 protected:
  // The screen point of a point of the frame panel, below the menu bar,
  // where the window is now.
  xi::SGeometry FramePoint(int x, int y) {
    m_Geometry = xs::ClientGeometry(m_nWindow);
    return xi::SGeometry{m_Geometry.x + x, m_Geometry.y + kBarHeight + y, 0, 0};
  }
  // Waits until the tooltip window shows at the screen point.
  bool TipShowsAt(int x, int y, xi::SGeometry* pTip) {
    return e2e::Eventually([&]() {
      *pTip = xs::TopPopupGeometry();
      return pTip->cx > 0 && pTip->x == x && pTip->y == y;
    });
  }
};

TEST_P(TestKivUIPointerE2e, RestingInsideOneTipOnTheNextPanelShowsItsTip) {
  ASSERT_NO_FATAL_FAILURE(Start({KIV_TESTAPP_DATA "/two_tips.xml"}));
  // Loaded, resized and drawn: the first button's face differs from the
  // frame beside it (read again with every capture, for a window manager
  // that centres the window after it sized it).
  ASSERT_TRUE(e2e::Eventually([&]() {
    const xi::SGeometry face = FramePoint(160, 25), beside = FramePoint(5, 25);
    return m_Geometry.cx == kFrameWidth && m_Geometry.cy == kBarHeight + kFrameHeight && Capture() &&
           beside.y < m_Image.nHeight && m_Image.At(face.x, face.y) != m_Image.At(beside.x, beside.y);
  })) << "the definition did not show: "
      << m_Geometry.cx << "x" << m_Geometry.cy << " " << m_sError;

  const xi::SGeometry first = FramePoint(40, 22);
  ASSERT_TRUE(xi::MoveMouse(first.x, first.y));
  xi::SGeometry tip;
  ASSERT_TRUE(TipShowsAt(first.x, first.y + kTipBelow, &tip))
      << "the first tip did not show; the tooltip window is at " << tip.x << "," << tip.y << " " << tip.cx << "x"
      << tip.cy;

  // The pointer comes to rest on the second button, inside the first tip.
  // Had the tip taken the pointer, the window beneath would hear of a
  // leave and take its tip down, and the still pointer would bring no move
  // to show the next one; the tip may flash at its new place all the same.
  const xi::SGeometry second{tip.x + 10, tip.y + tip.cy / 2, 0, 0};
  const int yInFrame = second.y - m_Geometry.y - kBarHeight;
  ASSERT_TRUE(yInFrame >= kSecondTop && yInFrame < kSecondBottom) << "the tip does not cover the second button";
  const unsigned long nTip = e2e::xwatch::TopPopupWindow();
  ASSERT_NE(nTip, 0u);
  e2e::xwatch::UnmapWatch watch(nTip);
  ASSERT_TRUE(xi::MoveMouse(second.x, second.y));
  EXPECT_TRUE(TipShowsAt(second.x, second.y + kTipBelow, &tip))
      << "the second tip did not show; the tooltip window is at " << tip.x << "," << tip.y << " " << tip.cx << "x"
      << tip.cy;
  EXPECT_EQ(watch.Unmaps(), 0) << "the tip was taken down under the pointer";
}

// The marks are tooltip panels without a tip of their own inside the
// controls: the control's tip shows over the mark, coming straight from
// outside, and stays where it showed while the pointer steps across the
// mark, resting longer than the delay each time, and on to the caption.
// A mark that took the tip would take it down; a restarted delay would
// show it again where the pointer rests.
TEST_P(TestKivUIPointerE2e, OverACheckMarkTheControlsTipShowsAndStays) {
  ASSERT_NO_FATAL_FAILURE(Start({KIV_TESTAPP_DATA "/check_marks.xml"}));
  ASSERT_TRUE(e2e::Eventually([&]() {
    const xi::SGeometry mark = FramePoint(20, 20), beside = FramePoint(5, 20);
    return m_Geometry.cx == kMarksWidth && m_Geometry.cy == kBarHeight + kMarksHeight && Capture() &&
           beside.y < m_Image.nHeight && m_Image.At(mark.x, mark.y) != m_Image.At(beside.x, beside.y);
  })) << "the definition did not show: "
      << m_Geometry.cx << "x" << m_Geometry.cy << " " << m_sError;
  const int nOthers = xs::MappedPopups();
  constexpr auto kRest = std::chrono::milliseconds(700);  // the tip's delay is 500 ms

  struct SControl {
    const char* psName;
    int yMark;
  };
  for (const SControl& control : {SControl{"check box", 20}, SControl{"radio button", 54}}) {
    SCOPED_TRACE(control.psName);
    const xi::SGeometry outside = FramePoint(5, 39);
    ASSERT_TRUE(xi::MoveMouse(outside.x, outside.y));
    ASSERT_TRUE(e2e::Eventually([&]() { return xs::MappedPopups() == nOthers; })) << "the last tip stayed";

    const xi::SGeometry first = FramePoint(14, control.yMark);
    ASSERT_TRUE(xi::MoveMouse(first.x, first.y));
    xi::SGeometry tip;
    ASSERT_TRUE(TipShowsAt(first.x, first.y + kTipBelow, &tip))
        << "no tip over the mark; the tooltip window is at " << tip.x << "," << tip.y << " " << tip.cx << "x" << tip.cy;
    const unsigned long nTip = e2e::xwatch::TopPopupWindow();
    ASSERT_NE(nTip, 0u);
    e2e::xwatch::UnmapWatch watch(nTip);
    for (int x : {17, 20, 23, 26, 60}) {
      const xi::SGeometry step = FramePoint(x, control.yMark);
      ASSERT_TRUE(xi::MoveMouse(step.x, step.y));
      std::this_thread::sleep_for(kRest);
    }
    const xi::SGeometry now = xs::TopPopupGeometry();
    EXPECT_TRUE(now.x == tip.x && now.y == tip.y && now.cx == tip.cx)
        << "the tip moved to " << now.x << "," << now.y << " " << now.cx << "x" << now.cy << " from " << tip.x << ","
        << tip.y << " " << tip.cx << "x" << tip.cy;
    EXPECT_EQ(watch.Unmaps(), 0) << "the tip was taken down over its control";
  }
}

TEST_P(TestKivUIPointerE2e, AltAndAMnemonicOverALowerItemKeepTheFirstItemsLetter) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  // A click into the client area makes the window the active one.
  const xi::SGeometry inside = FramePoint(200, 200);
  ASSERT_TRUE(xi::MoveMouse(inside.x, inside.y));
  ASSERT_TRUE(xi::Click(1));
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the window took no focus";

  // Where the file menu drops, learnt by opening it once (a window manager
  // may have popups of its own mapped).
  const int nOthers = xs::MappedPopups();
  ASSERT_TRUE(Click(12, kBarHeight / 2));
  ASSERT_TRUE(e2e::Eventually([&]() { return xs::MappedPopups() > nOthers; })) << "the file menu did not open";
  const xi::SGeometry popup = xs::TopPopupGeometry();
  ASSERT_TRUE(xi::Key("Escape"));
  ASSERT_TRUE(xi::Key("Escape"));
  ASSERT_TRUE(e2e::Eventually([&]() { return xs::MappedPopups() == nOthers; })) << "the file menu did not close";

  // The pointer rests over its last item, which has a submenu; Alt+F drops
  // the menu under it, and O is the first item's letter.
  ASSERT_TRUE(xi::MoveMouse(popup.x + 20, popup.y + popup.cy - 8));
  ASSERT_TRUE(xi::Key("alt+f"));
  ASSERT_TRUE(e2e::Eventually([&]() { return xs::MappedPopups() > nOthers; })) << "Alt+F did not open the file menu";
  ASSERT_TRUE(xi::Key("o"));
  EXPECT_TRUE(e2e::Eventually([&]() { return !xi::FindWindows("^Open$").empty(); }))
      << "no file-open dialog: the still pointer took the menu's choice";
}

INSTANTIATE_TEST_SUITE_P(Managers, TestKivUIPointerE2e, ::testing::Values("none", "openbox"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace kiv::test
