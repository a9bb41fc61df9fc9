// The keyboard focus of the X server and the layer's activation agree:
// another application taking the focus deactivates the application, the
// focus coming back activates the window that got it, and the layer
// activating a window gives it the keyboard.

#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

class FocusE2eTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    if (HasFatalFailure()) return;
    m_first = Open(u"kiv-e2e-first", RECT{100, 100, 400, 300});
    m_second = Open(u"kiv-e2e-second", RECT{500, 100, 800, 300});
    ASSERT_TRUE(m_first && m_second);
    m_firstX = XWindowNamed("kiv-e2e-first");
    m_secondX = XWindowNamed("kiv-e2e-second");
    ASSERT_TRUE(m_firstX && m_secondX);
    ASSERT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == m_secondX; }));
    ClearMessages();
  }

  bool ActivateAppIs(HWND hwnd, BOOL bActive) {
    return WaitForMessage(WM_ACTIVATEAPP, hwnd, [&](const Received& r) { return r.wParam == WPARAM(bActive); });
  }

  HWND m_first = nullptr, m_second = nullptr;
  unsigned long m_firstX = 0, m_secondX = 0;
};

TEST_F(FocusE2eTest, AnotherApplicationTakingTheFocusDeactivatesAndGivingItBackActivates) {
  e2e::BackgroundProcess other;
  ASSERT_TRUE(other.Start({"xlogo", "-name", "kiv-e2e-other-app", "-geometry", "100x100+900+500"}));
  unsigned long otherX = XWindowNamed("kiv-e2e-other-app");
  ASSERT_NE(otherX, 0u);
  ASSERT_TRUE(xi::FocusWindow(otherX));
  EXPECT_TRUE(ActivateAppIs(m_second, FALSE));
  EXPECT_TRUE(WaitForMessage(WM_ACTIVATE, m_second, [](const Received& r) { return LOWORD(r.wParam) == WA_INACTIVE; }));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  ClearMessages();
  ASSERT_TRUE(xi::FocusWindow(m_firstX));  // back, and to the other window than before
  EXPECT_TRUE(ActivateAppIs(m_first, TRUE));
  EXPECT_TRUE(WaitForMessage(WM_ACTIVATE, m_first, [](const Received& r) { return LOWORD(r.wParam) == WA_ACTIVE; }));
  EXPECT_EQ(GetActiveWindow(), m_first);
  EXPECT_EQ(GetFocus(), m_first);
}

TEST_F(FocusE2eTest, TheLayerActivatingAWindowGivesItTheKeyboard) {
  ASSERT_TRUE(SetForegroundWindow(m_first));
  EXPECT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == m_firstX; }));
  ASSERT_TRUE(xi::Key("q"));
  EXPECT_TRUE(WaitForMessage(WM_KEYDOWN, m_first, [](const Received& r) { return r.wParam == 'Q'; }));
  // A click activates as well.
  RECT client = ClientOnScreen(m_second);
  ASSERT_TRUE(xi::MoveMouse(client.left + 20, client.top + 20));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(WaitForMessage(WM_LBUTTONDOWN, m_second));
  EXPECT_EQ(GetActiveWindow(), m_second);
  EXPECT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == m_secondX; }));
  EXPECT_TRUE(Messages(WM_ACTIVATEAPP).empty());  // the application stayed in the foreground throughout
}

TEST_F(FocusE2eTest, TheWindowSystemFocusingAnotherOfItsWindowsActivatesIt) {
  ASSERT_TRUE(xi::FocusWindow(m_firstX));
  EXPECT_TRUE(WaitForMessage(WM_ACTIVATE, m_first, [](const Received& r) { return LOWORD(r.wParam) == WA_ACTIVE; }));
  EXPECT_EQ(GetActiveWindow(), m_first);
  EXPECT_EQ(GetFocus(), m_first);
  EXPECT_TRUE(Messages(WM_ACTIVATEAPP).empty());
}

}  // namespace
}  // namespace kiv::test
