// TestKivUI under each window manager of the harness in the test's X
// server: it starts and shows the showcase; a modal dialog tells the window
// manager its owner and that it is modal, so that a click on the disabled
// owner leaves the dialog above it with the keyboard; an inspector shows
// without taking the keyboard from the main window.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"
#include "tests/testapp/support/TestAppSupport.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace xs = e2e::xserver;

class TestKivUIWindowManagerE2e : public TestKivUIManagedE2e {
 protected:
  // The program's window whose name matches, other than the main one; 0 while there is none.
  unsigned long OtherWindow(const std::string& sNamePattern) const {
    for (unsigned long w : xi::FindWindows(sNamePattern))
      if (w != m_nWindow && xs::ClientGeometry(w).cx > 0) return w;
    return 0;
  }

  // A click on the disabled owner's client area. The window manager takes
  // the click before the program does (the program stamps its user time on
  // the press); then the dialog has the keyboard and stays above its owner.
  void ExpectTheDialogToHoldAfterAClickOnItsOwner(unsigned long nDialog) {
    EXPECT_EQ(xs::TransientFor(nDialog), m_nWindow);
    EXPECT_TRUE(xs::IsModal(nDialog));
    ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == nDialog; })) << "the dialog took no keyboard";
    const unsigned long nBefore = xs::UserTime(m_nWindow);
    ASSERT_TRUE(Click(m_Geometry.cx - 40, m_Geometry.cy - 20));
    ASSERT_TRUE(e2e::Eventually([&]() { return xs::UserTime(m_nWindow) != nBefore; }))
        << "the click did not reach the owner";
    EXPECT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == nDialog; }))
        << "the keyboard stayed on window " << xi::FocusedWindow();
    EXPECT_TRUE(xs::StackedAbove(nDialog, m_nWindow)) << "the dialog went behind its owner";
  }
};

TEST_P(TestKivUIWindowManagerE2e, StartsAndShowsTheShowcaseWithTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  EXPECT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; }));
}

TEST_P(TestKivUIWindowManagerE2e, TheAboutBoxHoldsTheKeyboardAndStaysAboveTheOwnerClickedBehindIt) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  // Help > about, through the definition's menu bar.
  ASSERT_TRUE(ChooseFromMenu(160, 12, 180, 36));
  unsigned long nAbout = 0;
  ASSERT_TRUE(e2e::Eventually([&]() { return (nAbout = OtherWindow("TestKivUI$")) != 0; })) << "no about box";
  ExpectTheDialogToHoldAfterAClickOnItsOwner(nAbout);
}

TEST_P(TestKivUIWindowManagerE2e, TheFileOpenDialogHoldsTheKeyboardAndStaysAboveTheOwnerClickedBehindIt) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  // File, then its first item, in the program's own menu bar.
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the window took no keyboard";
  ASSERT_TRUE(ChooseFromMenu(12, 10, 30, 30)) << "the file menu did not open";
  unsigned long nOpen = 0;
  ASSERT_TRUE(e2e::Eventually([&]() { return (nOpen = OtherWindow("^Open$")) != 0; })) << "no file-open dialog";
  ExpectTheDialogToHoldAfterAClickOnItsOwner(nOpen);
}

// A window manager that focuses what it maps does so before the window is
// viewable, so the keyboard is checked once the inspector shows.
TEST_P(TestKivUIWindowManagerE2e, AnInspectorShowsWithoutTakingTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the window took no keyboard";
  // View > panel inspector: the large window that was not there before (the
  // window manager has windows of its own).
  const std::vector<unsigned long> before = xi::FindWindows(".");
  ASSERT_TRUE(ChooseFromMenu(100, 12, 120, 72));
  unsigned long nInspector = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    for (unsigned long w : xi::FindWindows("."))
      if (std::find(before.begin(), before.end(), w) == before.end() && xs::ClientGeometry(w).cx > 300 &&
          xs::Viewable(w))
        nInspector = w;
    return nInspector != 0;
  })) << "no panel inspector";
  EXPECT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; }))
      << "the keyboard went to window " << xi::FocusedWindow() << " (the inspector is " << nInspector << ")";
  // Pressed, it takes the keyboard.
  const xi::SGeometry in = xs::ClientGeometry(nInspector);
  ASSERT_TRUE(xi::MoveMouse(in.x + in.cx / 2, in.y + in.cy - 10));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == nInspector; })) << "the inspector took no keyboard";
}

INSTANTIATE_TEST_SUITE_P(Managers, TestKivUIWindowManagerE2e, ::testing::ValuesIn(e2e::kWindowManagers),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace kiv::test
