// TestKivUI in the test's X server without a window manager, after another
// program moved its windows (as xdotool or any client may): the panel
// inspector to the screen's corner, the main window to the lower right. A
// click on the inspector, then on the main window's menu strip opens the
// menu on that first click, on the showcase's menu bar and on the program's
// own with no definition loaded. The main window's first move, to the
// screen's corner, is one that SDL does not report: its popup menu and the
// about box open at its new place all the same.

#include <set>
#include <vector>

#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace xs = e2e::xserver;

class TestKivUIMovedWindowsE2e : public TestKivUIProgramE2e {
 protected:
  // The inspector is the program's other large window.
  void FindTheInspector() {
    ASSERT_TRUE(e2e::Eventually([&]() {
      for (unsigned long w : xi::FindWindows("."))
        if (w != m_nWindow && xs::ClientGeometry(w).cx > 300 && xs::ClientGeometry(w).cy > 200) m_nInspector = w;
      return m_nInspector != 0;
    })) << "no panel inspector";
  }

  // The windows moved from outside; the inspector clicked and so in front;
  // then a click on the main window's strip at the menu's place.
  void ExpectTheMenuToOpenOnTheFirstClickAt(int xMenu, int yMenu) {
    ASSERT_TRUE(xi::MoveWindow(m_nInspector, 0, 0));
    ASSERT_TRUE(xi::MoveWindow(m_nWindow, 640, 540));
    ASSERT_TRUE(e2e::Eventually([&]() {
      const xi::SGeometry in = xs::ClientGeometry(m_nInspector);
      m_Geometry = xs::ClientGeometry(m_nWindow);
      return in.x == 0 && in.y == 0 && m_Geometry.x == 640 && m_Geometry.y == 540;
    })) << "the windows were not moved";
    ASSERT_TRUE(xi::MoveMouse(100, 100));
    ASSERT_TRUE(xi::Click(1));
    ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nInspector; }))
        << "the inspector took no keyboard";
    const int nPopups = xs::MappedPopups();
    ASSERT_TRUE(Click(xMenu, yMenu));
    EXPECT_TRUE(e2e::Eventually([&]() { return xs::MappedPopups() > nPopups; })) << "the menu did not open";
    EXPECT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; }))
        << "the main window was not activated: the keyboard is on window " << xi::FocusedWindow();
  }

  unsigned long m_nInspector = 0;
};

TEST_F(TestKivUIMovedWindowsE2e, TheShowcasesMenuOpensOnTheFirstClickAfterTheWindowsWereMoved) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  // View > panel inspector.
  ASSERT_TRUE(ChooseFromMenu(100, 12, 120, 72));
  ASSERT_NO_FATAL_FAILURE(FindTheInspector());
  ASSERT_NO_FATAL_FAILURE(ExpectTheMenuToOpenOnTheFirstClickAt(100, 12));
}

TEST_F(TestKivUIMovedWindowsE2e, AfterAFirstMoveToTheCornerTheViewMenuAndTheAboutBoxOpenAtTheWindow) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  ASSERT_TRUE(xi::MoveWindow(m_nWindow, 0, 0));
  ASSERT_TRUE(e2e::Eventually([&]() {
    m_Geometry = xs::ClientGeometry(m_nWindow);
    return m_Geometry.x == 0 && m_Geometry.y == 0;
  })) << "the window was not moved";

  // View ("表示") opens its menu just below its item of the menu bar.
  ASSERT_TRUE(Click(100, 12));
  xi::SGeometry menu;
  ASSERT_TRUE(e2e::Eventually([&]() { return (menu = xs::TopPopupGeometry()).cx > 0; }))
      << "the view menu did not open";
  EXPECT_GE(menu.x, 40);
  EXPECT_LT(menu.x, 110);
  EXPECT_GE(menu.y, 16);
  EXPECT_LT(menu.y, 40);

  // Help > about (the menu bar moves from one menu to the next): the about box opens at the main window's client
  // origin, its own client area one frame and caption further in.
  ASSERT_TRUE(ChooseFromMenu(160, 12, 180, 36));
  unsigned long nAbout = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    for (unsigned long w : xi::FindWindows("TestKivUI$"))
      if (w != m_nWindow && xs::ClientGeometry(w).cx > 0) nAbout = w;
    return nAbout != 0;
  })) << "no about box";
  const xi::SGeometry about = xs::ClientGeometry(nAbout);
  EXPECT_LT(about.x, 16);
  EXPECT_LT(about.y, 48);
}

TEST_F(TestKivUIMovedWindowsE2e, TheProgramsOwnMenuOpensOnTheFirstClickAfterTheWindowsWereMoved) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  // F10 takes the bar, Right moves to the view menu, Down opens it; its
  // third item is the panel inspector.
  ASSERT_TRUE(xi::FocusWindow(m_nWindow));
  for (const char* psKey : {"F10", "Right", "Down"}) ASSERT_TRUE(xi::Key(psKey));
  ASSERT_TRUE(e2e::Eventually([&]() { return xs::MappedPopups() > 0; })) << "the view menu did not open";
  for (const char* psKey : {"Down", "Down", "Return"}) ASSERT_TRUE(xi::Key(psKey));
  ASSERT_NO_FATAL_FAILURE(FindTheInspector());
  ASSERT_NO_FATAL_FAILURE(ExpectTheMenuToOpenOnTheFirstClickAt(12, 10));
}

}  // namespace
}  // namespace kiv::test
