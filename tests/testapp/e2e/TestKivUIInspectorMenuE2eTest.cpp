// TestKivUI on the showcase, with no window manager and under each of the
// harness's: after an inspector opens from the view menu without taking
// the keyboard, each root item of the definition's menu bar, pressed with
// the pointer, opens its popup, and the press is the main window's; a
// focus that another client gives the inspector later is the inspector's,
// not handed back.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace xs = e2e::xserver;

constexpr int kBarY = 12;                     // the definition's menu bar, in the client area
constexpr int kRootItemX[] = {12, 100, 160};  // its file, view and help items
constexpr int kBarEmptyX = 400;               // the bar beside its items
constexpr int kBelowThePopups = 200;          // client y below the bar's tallest popup
constexpr int kViewItems = 3;                 // the view menu's commands, one inspector each
// A window shown without activation is handed its focus back only when it
// comes this soon after the map (the window manager's; FocusRecord::kMoveMs).
constexpr std::chrono::milliseconds kManagersFocusWindow{500};

class TestKivUIInspectorMenuE2e : public TestKivUIManagedE2e {
 protected:
  // The showcase, shown with the pointer away from it (Xvfb starts the
  // pointer at the screen's centre, on the window, where a tip would
  // show), then clicked where nothing answers: the main window has the
  // keyboard.
  void ShowTheShowcaseAndClickIt() {
    ASSERT_TRUE(xi::MoveMouse(1, 1));
    ASSERT_NO_FATAL_FAILURE(ShowShowcase());
    ASSERT_TRUE(Click(m_Geometry.cx - 40, m_Geometry.cy - 20));
    ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the window took no keyboard";
  }

  // The view menu's nth command (0 to 2): the window that was not there
  // before, shown, the keyboard left on the main window. It opens where it
  // may cover the menu bar, and stays above its owner: it is moved below
  // the bar and the popups that drop from it, as a user would drag it out
  // of the way (a window manager may raise it over them).
  void OpenInspector(int n, unsigned long* pInspector) {
    const std::vector<unsigned long> before = xi::FindWindows(".");
    const int nBase = xs::MappedPopups();
    ASSERT_TRUE(Click(kRootItemX[1], kBarY));
    xi::SGeometry menu;
    ASSERT_TRUE(e2e::Eventually([&]() {
      menu = xs::TopPopupGeometry();
      return xs::MappedPopups() > nBase;
    })) << "no view menu";
    const int yItem = menu.y + menu.cy * (2 * n + 1) / (2 * kViewItems);
    ASSERT_TRUE(xi::MoveMouse(menu.x + menu.cx / 2, yItem) && xi::Click(1));
    ASSERT_TRUE(e2e::Eventually([&]() {
      for (unsigned long w : xi::FindWindows("."))
        if (std::find(before.begin(), before.end(), w) == before.end() && xs::ClientGeometry(w).cx > 200 &&
            xs::Viewable(w))
          *pInspector = w;
      return *pInspector != 0;
    })) << "no inspector";
    EXPECT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; }))
        << "the inspector took the keyboard";
    m_Geometry = xs::ClientGeometry(m_nWindow);
    const int yBelow = m_Geometry.y + kBelowThePopups;
    ASSERT_TRUE(xi::MoveWindow(*pInspector, m_Geometry.x, yBelow));
    ASSERT_TRUE(e2e::Eventually([&]() { return xs::ClientGeometry(*pInspector).y >= yBelow; }))
        << "the inspector stayed over the menu bar";
  }

  // Each root item pressed: its popup opens at the item (a window manager
  // may have override-redirect windows of its own), the keyboard not on the
  // inspector; a click on the bar beside the items closes it again.
  void ExpectEachRootItemToOpenItsPopup(unsigned long nInspector) {
    const int nBase = xs::MappedPopups();
    int xLastPopup = -1;
    for (int xItem : kRootItemX) {
      SCOPED_TRACE(xItem);
      ASSERT_TRUE(Click(xItem, kBarY));
      xi::SGeometry popup;
      ASSERT_TRUE(e2e::Eventually([&]() {
        popup = xs::TopPopupGeometry();
        return xs::MappedPopups() > nBase && popup.x > xLastPopup;
      })) << "no popup; the keyboard is on window "
          << xi::FocusedWindow() << " (the inspector is " << nInspector << ")";
      EXPECT_NE(xi::FocusedWindow(), nInspector) << "the press on the main window went to the inspector";
      xLastPopup = popup.x;
      ASSERT_TRUE(Click(kBarEmptyX, kBarY));
      ASSERT_TRUE(e2e::Eventually([&]() { return xs::MappedPopups() == nBase; })) << "the popup did not close";
    }
  }
};

TEST_P(TestKivUIInspectorMenuE2e, AfterEachInspectorOpensEachRootItemOpensItsPopup) {
  ASSERT_NO_FATAL_FAILURE(ShowTheShowcaseAndClickIt());
  for (int n = 0; n < kViewItems; ++n) {
    SCOPED_TRACE(n);
    unsigned long nInspector = 0;
    ASSERT_NO_FATAL_FAILURE(OpenInspector(n, &nInspector));
    ASSERT_NO_FATAL_FAILURE(ExpectEachRootItemToOpenItsPopup(nInspector));
  }
}

// Given long after the map, the focus is no window manager's: the inspector
// keeps it, and takes the keys (Escape hides it); a press on the main
// window's menu bar is the main window's again.
TEST_P(TestKivUIInspectorMenuE2e, AFocusAnotherClientGivesTheInspectorStaysWithIt) {
  ASSERT_NO_FATAL_FAILURE(ShowTheShowcaseAndClickIt());
  unsigned long nInspector = 0;
  ASSERT_NO_FATAL_FAILURE(OpenInspector(2, &nInspector));
  std::this_thread::sleep_for(kManagersFocusWindow * 2);
  ASSERT_TRUE(xi::FocusWindow(nInspector));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the focus was taken back within 50 ms
  EXPECT_EQ(xi::FocusedWindow(), nInspector) << "the focus went back to window " << xi::FocusedWindow();
  ASSERT_TRUE(xi::Key("Escape"));
  EXPECT_TRUE(e2e::Eventually([&]() { return !xs::Viewable(nInspector); })) << "the inspector did not take Escape";
  ASSERT_NO_FATAL_FAILURE(ExpectEachRootItemToOpenItsPopup(nInspector));
}

INSTANTIATE_TEST_SUITE_P(Managers, TestKivUIInspectorMenuE2e, ::testing::Values("none", "openbox", "fluxbox", "twm"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace kiv::test
