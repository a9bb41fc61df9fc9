// TestKivUI under a window manager (openbox) in the test's X server: a
// modal dialog tells the window manager its owner, so that a click on the
// disabled owner raises the owner without hiding the dialog behind it.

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
using e2e::Eventually;

class TestKivUIWindowManagerE2e : public TestKivUIProgramE2e {
 protected:
  void SetUp() override {
    TestKivUIProgramE2e::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(m_WindowManager.Start(&error)) << error;
  }
  void TearDown() override {
    TestKivUIProgramE2e::TearDown();
    m_WindowManager.Stop();
  }

  // The program's window whose name matches, other than the main one; 0 while there is none.
  unsigned long Dialog(const std::string& sNamePattern) const {
    for (unsigned long w : xi::FindWindows(sNamePattern))
      if (w != m_nWindow && xs::ClientGeometry(w).cx > 0) return w;
    return 0;
  }

  // A click on the disabled owner's client area: the window manager focuses
  // and raises the owner, and the dialog stays above it.
  void ExpectTheDialogAboveItsOwnerAfterAClickOnIt(unsigned long nDialog) {
    EXPECT_EQ(xs::TransientFor(nDialog), m_nWindow);
    ASSERT_TRUE(Eventually([&]() { return xi::FocusedWindow() == nDialog; })) << "the dialog took no keyboard";
    ASSERT_TRUE(Click(m_Geometry.cx - 40, m_Geometry.cy - 20));
    ASSERT_TRUE(Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the click did not reach the owner";
    EXPECT_TRUE(xs::StackedAbove(nDialog, m_nWindow)) << "the dialog went behind its owner";
  }

  e2e::WindowManager m_WindowManager;
};

TEST_F(TestKivUIWindowManagerE2e, TheAboutBoxStaysAboveTheMainWindowClickedBehindIt) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  // Help > about, through the definition's menu bar.
  ASSERT_TRUE(Click(160, 12));
  ASSERT_TRUE(Click(180, 36));
  unsigned long nAbout = 0;
  ASSERT_TRUE(Eventually([&]() { return (nAbout = Dialog("TestKivUI$")) != 0; })) << "no about box";
  ExpectTheDialogAboveItsOwnerAfterAClickOnIt(nAbout);
}

TEST_F(TestKivUIWindowManagerE2e, TheFileOpenDialogStaysAboveTheMainWindowClickedBehindIt) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  // File, then its first item, in the program's own menu bar.
  ASSERT_TRUE(Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the window took no keyboard";
  ASSERT_TRUE(Click(12, 10));
  ASSERT_TRUE(Eventually([&]() { return xs::MappedPopups() > 0; })) << "the file menu did not open";
  ASSERT_TRUE(Click(30, 30));
  unsigned long nOpen = 0;
  ASSERT_TRUE(Eventually([&]() { return (nOpen = Dialog("^Open$")) != 0; })) << "no file-open dialog";
  ExpectTheDialogAboveItsOwnerAfterAClickOnIt(nOpen);
}

}  // namespace
}  // namespace kiv::test
