// TestKivUI in the test's X server: with the panel inspector shown beside
// the main window, the about box closed from the keyboard hands the
// keyboard back to the main window, so the next F5 reloads the definition.

#include <cstdint>
#include <vector>

#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

class TestKivUIModalFocusE2e : public TestKivUIProgramE2e {
 protected:
  // The check box's mark and its first letters.
  std::vector<uint32_t> CheckBox() const {
    std::vector<uint32_t> pixels;
    for (int y = m_Geometry.y + 170; y < m_Geometry.y + 194; ++y)
      for (int x = m_Geometry.x + 8; x < m_Geometry.x + 40; ++x) pixels.push_back(m_Image.At(x, y));
    return pixels;
  }
};

TEST_F(TestKivUIModalFocusE2e, F5ReachesTheMainWindowAfterTheAboutBoxClosesBesideAnInspector) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  // A checked check box shows whether F5 reloaded the definition.
  const std::vector<uint32_t> unchecked = CheckBox();
  ASSERT_TRUE(Click(18, 182));
  ASSERT_TRUE(e2e::Eventually([&]() { return Capture() && CheckBox() != unchecked; }))
      << "the check box did not change";

  // View > panel inspector, moved aside from the main window.
  ASSERT_TRUE(ChooseFromMenu(100, 12, 120, 72));
  unsigned long nInspector = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    for (unsigned long w : xi::FindWindows("."))
      if (w != m_nWindow && xi::Geometry(w).cx > 300 && xi::Geometry(w).cy > 200) nInspector = w;
    return nInspector != 0;
  })) << "no panel inspector";
  ASSERT_TRUE(xi::MoveWindow(nInspector, 980, 20));
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::Geometry(nInspector).x >= 980; }));

  // Help > about, closed with Return once it has the keyboard.
  ASSERT_TRUE(ChooseFromMenu(160, 12, 180, 36));
  unsigned long nAbout = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    for (unsigned long w : xi::FindWindows("TestKivUI$"))
      if (w != m_nWindow) nAbout = w;
    return nAbout != 0 && xi::FocusedWindow() == nAbout;
  })) << "no about box with the keyboard";
  ASSERT_TRUE(xi::Key("Return"));
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::FindWindows("TestKivUI$").size() == 1; })) << "the about box stayed";

  EXPECT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; }))
      << "the keyboard went to window " << xi::FocusedWindow() << " (the inspector is " << nInspector << ")";
  ASSERT_TRUE(xi::Key("F5"));
  EXPECT_TRUE(e2e::Eventually([&]() { return Capture() && CheckBox() == unchecked; }))
      << "F5 did not reload the definition";
}

}  // namespace
}  // namespace kiv::test
