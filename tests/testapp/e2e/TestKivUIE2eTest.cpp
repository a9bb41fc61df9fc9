// TestKivUI itself in the test's X server, on the showcase: its window shows
// the definition, the real pointer checks its check box, F5 from the real
// keyboard reloads the definition as it was, and the menu bar opens the about
// box and the panel inspector, whose tree expands under the pointer.

#include <string>
#include <vector>

#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

class TestKivUIE2e : public TestKivUIProgramE2e {
 protected:
  // The check box's mark and its first letters, left in the client area.
  static std::vector<uint32_t> CheckBoxPixels(const e2e::XwdImage& img, int nClientLeft, int nClientTop) {
    std::vector<uint32_t> pixels;
    for (int y = nClientTop + 170; y < nClientTop + 194; ++y)
      for (int x = nClientLeft + 8; x < nClientLeft + 40; ++x)
        pixels.push_back(x < img.nWidth && y < img.nHeight ? img.At(x, y) : 0);
    return pixels;
  }
};

TEST_F(TestKivUIE2e, ShowsTheShowcaseAndF5ReloadsItFromTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  const unsigned long nWindow = m_nWindow;
  e2e::XwdImage& img = m_Image;
  std::string& sError = m_sError;

  // A click checks the check box; the reload brings the definition back as it was.
  const xi::SGeometry at = xi::Geometry(nWindow);
  const int nClientTop = at.y + at.cy - kShowcaseHeight;
  const std::vector<uint32_t> unchecked = CheckBoxPixels(img, at.x, nClientTop);
  ASSERT_TRUE(xi::MoveMouse(at.x + 18, nClientTop + 182));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(e2e::Eventually([&]() {
    return e2e::CaptureScreen(&img, &sError) && CheckBoxPixels(img, at.x, nClientTop) != unchecked;
  })) << "the check box did not change";
  ASSERT_TRUE(xi::FocusWindow(nWindow));
  ASSERT_TRUE(xi::Key("F5"));
  EXPECT_TRUE(e2e::Eventually([&]() {
    return e2e::CaptureScreen(&img, &sError) && CheckBoxPixels(img, at.x, nClientTop) == unchecked;
  })) << "F5 did not reload the definition";
}

TEST_F(TestKivUIE2e, TheMenuBarOpensTheViewMenuAndTheHelpMenusAboutBox) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  const xi::SGeometry g = m_Geometry;
  e2e::XwdImage& img = m_Image;
  std::string& sError = m_sError;
  // Where the view menu's popup opens, the header shows now.
  const int xPopup = g.x + 110, yPopup = g.y + 40;
  const uint32_t header = img.At(xPopup, yPopup);
  ASSERT_TRUE(xi::MoveMouse(g.x + 100, g.y + 12));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(e2e::Eventually([&]() { return e2e::CaptureScreen(&img, &sError) && img.At(xPopup, yPopup) != header; }))
      << "the view menu did not open";
  // A click into the window closes it.
  ASSERT_TRUE(xi::MoveMouse(g.x + 500, g.y + 450));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(e2e::Eventually([&]() { return e2e::CaptureScreen(&img, &sError) && img.At(xPopup, yPopup) == header; }))
      << "the view menu did not close";

  ASSERT_TRUE(xi::MoveMouse(g.x + 160, g.y + 12));
  ASSERT_TRUE(xi::Click(1));
  ASSERT_TRUE(e2e::Eventually([&]() {
    return e2e::CaptureScreen(&img, &sError) && img.At(g.x + 170, yPopup) != header;
  })) << "the help menu did not open";
  ASSERT_TRUE(xi::MoveMouse(g.x + 180, g.y + 36));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(e2e::Eventually([&]() { return xi::FindWindows("TestKivUI$").size() == 2; })) << "no about box";
}

// Each click that closes the popup wakes the program while the popup is
// its newest window: a destruction racing that wake must not end it.
TEST_F(TestKivUIE2e, TheViewMenuOpensAndClosesAgainAndAgain) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  const xi::SGeometry g = m_Geometry;
  e2e::XwdImage& img = m_Image;
  std::string& sError = m_sError;
  const int xPopup = g.x + 110, yPopup = g.y + 40;
  const uint32_t header = img.At(xPopup, yPopup);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(xi::MoveMouse(g.x + 100, g.y + 12));
    ASSERT_TRUE(xi::Click(1));
    ASSERT_TRUE(e2e::Eventually([&]() {
      return e2e::CaptureScreen(&img, &sError) && img.At(xPopup, yPopup) != header;
    })) << "the view menu did not open, round "
        << i;
    // The popup takes the keyboard when it maps; the program gives it back.
    ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; }))
        << "the keyboard stayed on window " << xi::FocusedWindow() << ", round " << i;
    ASSERT_TRUE(xi::MoveMouse(g.x + 500, g.y + 450));
    ASSERT_TRUE(xi::Click(1));
    ASSERT_TRUE(e2e::Eventually([&]() {
      return e2e::CaptureScreen(&img, &sError) && img.At(xPopup, yPopup) == header;
    })) << "the view menu did not close, round "
        << i;
  }
}

TEST_F(TestKivUIE2e, TheViewMenuShowsThePanelInspectorWhoseTreeExpands) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  const unsigned long nWindow = m_nWindow;
  e2e::XwdImage& img = m_Image;
  std::string& sError = m_sError;
  // The view menu's third item.
  ASSERT_TRUE(ChooseFromMenu(100, 12, 120, 72));
  // The inspector is the program's other large window (the search cannot
  // match its Japanese caption, so it goes by size).
  unsigned long nInspector = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    for (unsigned long w : xi::FindWindows("."))
      if (w != nWindow && xi::Geometry(w).cx > 300 && xi::Geometry(w).cy > 200) nInspector = w;
    return nInspector != 0;
  })) << "no panel inspector";
  xi::SGeometry in;
  ASSERT_TRUE(e2e::Eventually([&]() {
    in = xi::Geometry(nInspector);
    return in.cx > 0 && in.cy > 0;
  }));
  // The tree shows the frame's two panels under "WindowFrameRoot", the last
  // of them "page"; below it the tree is empty until a double-click on "page"
  // reads its children in.
  auto TextBelowPage = [&]() {
    for (int y = in.y + 56; y < in.y + 200; ++y)
      for (int x = in.x + 10; x < in.x + 200; ++x)
        if (x < img.nWidth && y < img.nHeight && Dark(img.At(x, y))) return true;
    return false;
  };
  auto TextAtRoot = [&]() {
    for (int x = in.x + 4; x < in.x + 100; ++x)
      if (x < img.nWidth && in.y + 9 < img.nHeight && Dark(img.At(x, in.y + 9))) return true;
    return false;
  };
  ASSERT_TRUE(e2e::Eventually([&]() { return e2e::CaptureScreen(&img, &sError) && TextAtRoot(); }))
      << "the tree shows no root";
  EXPECT_FALSE(TextBelowPage());
  ASSERT_TRUE(xi::MoveMouse(in.x + 60, in.y + 45));
  ASSERT_TRUE(xi::Click(1));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(e2e::Eventually([&]() { return e2e::CaptureScreen(&img, &sError) && TextBelowPage(); }))
      << "the tree did not expand";
}

}  // namespace
}  // namespace kiv::test
