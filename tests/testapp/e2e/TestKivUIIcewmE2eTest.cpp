// TestKivUI under icewm, whose one configure event as it frames a window
// names a place its frame's border off the client's: the first popup
// after start, the file menu of the program's own menu bar, opens at its
// item's bottom-left all the same. Only this case runs under icewm.

#include <string>

#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace xs = e2e::xserver;

constexpr int kOwnBarHeight = 20;  // the program's own menu bar, whose first item is the file menu

class TestKivUIIcewmE2e : public TestKivUIManagedE2e {};

TEST_P(TestKivUIIcewmE2e, TheFirstPopupOpensAtItsItemsBottomLeft) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the window took no keyboard";
  ASSERT_TRUE(Click(12, kOwnBarHeight / 2));
  xi::SGeometry menu;
  ASSERT_TRUE(e2e::Eventually([&]() { return (menu = xs::TopPopupGeometry()).cx > 0; }))
      << "the file menu did not open";
  m_Geometry = xs::ClientGeometry(m_nWindow);
  EXPECT_EQ(menu.x - m_Geometry.x, 0) << "the popup at " << menu.x << "," << menu.y << ", the client area at "
                                      << m_Geometry.x << "," << m_Geometry.y;
  EXPECT_EQ(menu.y - m_Geometry.y, kOwnBarHeight);
}

INSTANTIATE_TEST_SUITE_P(Manager, TestKivUIIcewmE2e, ::testing::Values("icewm"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace kiv::test
