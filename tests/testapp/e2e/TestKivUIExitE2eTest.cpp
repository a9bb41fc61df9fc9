// TestKivUI ends with exit code 0 when its window is closed, whatever loop
// runs then: closed by another client's WM_DELETE_WINDOW (no window manager
// here) while its native menu is open or its bar highlighted, by Alt+F4 with
// the keyboard in the showcase's text input; and its about box, destroyed by
// another client, ends so that the main window takes input again.

#include <chrono>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/ChildExit.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"
#include "tests/testapp/e2e/XClient.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

class TestKivUIExitE2e : public TestKivUIProgramE2e {
 public:
  static constexpr int kStrip = 20;                   // the native menu bar's height
  static constexpr uint32_t kHighlight = 0x0A246A;    // a highlighted bar item
  static constexpr int kInputX = 160, kInputY = 268;  // the showcase's text input, in the client area
  static constexpr std::chrono::milliseconds kExitLimit = e2e::kWaitLimit;

  bool BarHighlighted() { return Capture() && m_Image.At(m_Geometry.x + 4, m_Geometry.y + 4) == kHighlight; }
  bool PopupShown() { return e2e::xserver::MappedPopups() > 0; }
  bool Focus() { return xi::FocusWindow(m_nWindow); }
  // A click on the file menu of the bar; true once its popup shows. The
  // pointer comes from the client area, as a user's would: a move to where
  // it is already tells the program nothing, so the points are ones no
  // other test uses.
  bool OpenFileMenu(std::chrono::milliseconds wait = e2e::kWaitLimit) {
    return xi::MoveMouse(m_Geometry.x + 101, m_Geometry.y + 99) &&
           xi::MoveMouse(m_Geometry.x + 13, m_Geometry.y + kStrip / 2 - 1) && xi::Click(1) &&
           e2e::Eventually([&] { return PopupShown(); }, wait);
  }

 protected:
  // The file menu's title: dark text in the strip.
  bool TextInTheBar() const {
    int n = 0;
    for (int y = m_Geometry.y; y < m_Geometry.y + kStrip && y < m_Image.nHeight; ++y)
      for (int x = m_Geometry.x; x < m_Geometry.x + 80 && x < m_Image.nWidth; ++x) n += Dark(m_Image.At(x, y)) ? 1 : 0;
    return n > 20;
  }
  // TestKivUI without a definition, once its native menu bar shows.
  void StartWithTheMenuBar() {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(e2e::Eventually([&] { return Capture() && TextInTheBar(); })) << "no menu bar " << m_sError;
  }
  std::optional<int> ExitCode() { return e2e::ChildExitCode("testkivui", kExitLimit); }
};

struct CloseCase {
  const char* sName;
  bool (*prepare)(TestKivUIExitE2e&);  // false: the state was not reached
};
void PrintTo(const CloseCase& c, std::ostream* pOut) { *pOut << c.sName; }

const CloseCase kCloseCases[] = {
    {"NothingOpen", [](TestKivUIExitE2e&) { return true; }},
    {"AMenuOpen", [](TestKivUIExitE2e& t) { return t.OpenFileMenu(); }},
    {"TheBarHighlightedAfterEscape",
     [](TestKivUIExitE2e& t) {
       return t.OpenFileMenu() && xi::Key("Escape") && e2e::Eventually([&] { return !t.PopupShown(); }) &&
              e2e::Eventually([&] { return t.BarHighlighted(); });
     }},
    {"AfterF10",
     [](TestKivUIExitE2e& t) {
       return t.Focus() && xi::Key("F10") && e2e::Eventually([&] { return t.BarHighlighted(); });
     }},
    {"AfterALoneAlt",
     [](TestKivUIExitE2e& t) {
       return t.Focus() && xi::Key("alt") && e2e::Eventually([&] { return t.BarHighlighted(); });
     }},
};

class CloseWhileMenuActive : public TestKivUIExitE2e, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWhileMenuActive, WmDeleteWindowEndsTheProgramWithExitCode0) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheMenuBar());
  ASSERT_TRUE(GetParam().prepare(*this)) << "the menu state was not reached " << m_sError;
  ASSERT_TRUE(e2e::xclient::SendDeleteWindow(m_nWindow));
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(TestKivUIExitE2e, CloseWhileMenuActive, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.sName; });

TEST_F(TestKivUIExitE2e, AltF4WithTheKeyboardInTheShowcasesInputEndsTheProgramWithExitCode0) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  ASSERT_TRUE(Click(kInputX, kInputY));
  ASSERT_TRUE(xi::Type("typed"));
  ASSERT_TRUE(xi::Key("alt+F4"));
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

// Alt+H and Return choose the help menu's version command, which opens the
// about box; destroyed by another client, it ends and the main window takes
// clicks again: its file menu opens, and a close then ends the program.
TEST_F(TestKivUIExitE2e, AnAboutBoxAnotherClientDestroyedEndsAndItsOwnerTakesInputAgain) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheMenuBar());
  ASSERT_TRUE(Focus());
  ASSERT_TRUE(xi::Key("alt+h"));
  ASSERT_TRUE(e2e::Eventually([&] { return PopupShown(); })) << "the help menu did not open";
  ASSERT_TRUE(xi::Key("Return"));
  unsigned long nAbout = 0;
  ASSERT_TRUE(e2e::Eventually([&] {
    for (unsigned long w : xi::FindWindows("TestKivUI$"))
      if (w != m_nWindow && e2e::xserver::Viewable(w)) nAbout = w;
    return nAbout != 0;
  })) << "no about box";
  ASSERT_TRUE(e2e::xclient::DestroyThroughOwnParent(nAbout));
  EXPECT_TRUE(e2e::Eventually([&] { return OpenFileMenu(std::chrono::seconds(1)); }))
      << "the main window takes no click after its about box was destroyed";
  ASSERT_TRUE(xi::Key("Escape"));
  ASSERT_TRUE(e2e::xclient::SendDeleteWindow(m_nWindow));
  EXPECT_EQ(ExitCode(), std::optional<int>(0));
}

}  // namespace
}  // namespace kiv::test
