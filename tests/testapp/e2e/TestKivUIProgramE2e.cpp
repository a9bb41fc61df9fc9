/*
 * Drives a TestKivUI process from outside through the X server: it launches the program, finds its
 * window, clicks at client-relative points and judges the drawing by captured pixels. Start fills
 * in the window id and geometry that clicking and menu choosing rely on, so it must come first;
 * ShowShowcase calls it itself. The managed variant puts a window manager, named by the test
 * parameter, under the same steps before the program starts.
 */
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

#include <iostream>
#include <sstream>

#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XvfbServer.h"
#include "tests/testapp/support/TestAppSupport.h"

namespace kiv::test {

namespace xi = e2e::xinput;

// Blue may go higher than red and green, so a dark navy such as 0x30406A (48, 64, 106) still
// counts as dark.
bool TestKivUIProgramE2e::Dark(uint32_t xrgb) {
  return ((xrgb >> 16) & 0xFF) < 80 && ((xrgb >> 8) & 0xFF) < 80 && (xrgb & 0xFF) < 110;
}
bool TestKivUIProgramE2e::Light(uint32_t xrgb) {
  return ((xrgb >> 16) & 0xFF) > 200 && ((xrgb >> 8) & 0xFF) > 200 && (xrgb & 0xFF) > 200;
}

void TestKivUIProgramE2e::TearDown() {
  if (HasFailure()) {
    // Asked before Stop below, so the message tells a program that ended by itself from one still
    // running.
    const bool bEnded = m_App.Ended();
    std::cout << "TestKivUI (" << (bEnded ? "ended, " + m_App.HowItEnded() : "running") << ") wrote:\n"
              << m_App.Output();
  }
  m_App.Stop();
  e2e::XvfbTest::TearDown();
}

// Xvfb starts its pointer at the screen's centre, where a centred window
// comes: resting there, it would bring hovers and tips before a case moves
// it. The pointer waits in the top-right corner, away from the windows.
void TestKivUIProgramE2e::Start(const std::vector<std::string>& args) {
  ASSERT_TRUE(xi::MoveMouse(e2e::kScreenWidth - 1, 0)) << "the pointer could not be parked";
  std::vector<std::string> command{KIV_TESTKIVUI};
  command.insert(command.end(), args.begin(), args.end());
  ASSERT_TRUE(m_App.Start(command)) << m_App.HowItEnded();
  const std::string sWhyNot = e2e::WaitUntilReady(m_App, "its main window", [&]() {
    const std::vector<unsigned long> windows = xi::FindWindows("^TestKivUI$");
    m_nWindow = windows.empty() ? 0 : windows.front();
    // The id is 0 until a title matches, and the short circuit then keeps the later queries from
    // running on it.
    return m_nWindow != 0 && e2e::xserver::Viewable(m_nWindow) && e2e::xserver::ClientGeometry(m_nWindow).cx > 0;
  });
  ASSERT_TRUE(sWhyNot.empty()) << sWhyNot;
  m_Geometry = e2e::xserver::ClientGeometry(m_nWindow);
}

// Takes client coordinates and reads the window's place anew, so a click lands right after a move;
// m_Geometry is refreshed as a side effect.
bool TestKivUIProgramE2e::Click(int x, int y) {
  m_Geometry = e2e::xserver::ClientGeometry(m_nWindow);
  return xi::MoveMouse(m_Geometry.x + x, m_Geometry.y + y) && xi::Click(1);
}

// The item's point is relative to the client area too, not to the popup. An open popup counts as
// new only at another place than the one on top before, or if there was none (width 0).
bool TestKivUIProgramE2e::ChooseFromMenu(int xMenu, int yMenu, int xItem, int yItem) {
  const xi::SGeometry before = e2e::xserver::TopPopupGeometry();
  if (!Click(xMenu, yMenu)) return false;
  const bool shown = e2e::Eventually([&]() {
    const xi::SGeometry now = e2e::xserver::TopPopupGeometry();
    return now.cx > 0 && (now.x != before.x || now.y != before.y || before.cx == 0);
  });
  return shown && Click(xItem, yItem);
}

void TestKivUIProgramE2e::ShowShowcase() {
  ASSERT_NO_FATAL_FAILURE(Start({ShowcaseFolder() + "/showcase.xml"}));
  ASSERT_TRUE(e2e::Eventually([&]() {
    m_Geometry = e2e::xserver::ClientGeometry(m_nWindow);
    return m_Geometry.cx == kShowcaseWidth && m_Geometry.cy == kShowcaseHeight;
  })) << m_Geometry.cx
      << "x" << m_Geometry.cy;
  // A window manager may apply the new size and the centring move as two
  // changes: the place is read again with every capture.
  std::ostringstream seen;  // what the last capture held at the two places
  // Needs both a dark header and a light gallery, so a window still filled with one colour does
  // not pass.
  ASSERT_TRUE(e2e::Eventually([&]() {
    m_Geometry = e2e::xserver::ClientGeometry(m_nWindow);
    const e2e::xinput::SGeometry& g = m_Geometry;
    const int x = g.x + 560, yHeader = g.y + 54, yGallery = g.y + 444;
    if (!Capture() || g.y < 0 || x >= m_Image.nWidth || yGallery >= m_Image.nHeight) return false;
    seen.str("");
    seen << std::hex << "; the header's pixel 0x" << m_Image.At(x, yHeader) << ", the gallery's 0x"
         << m_Image.At(x, yGallery);
    return Dark(m_Image.At(x, yHeader)) && Light(m_Image.At(x, yGallery));
  })) << "the showcase did not show at "
      << m_Geometry.x << "," << m_Geometry.y << " " << m_Geometry.cx << "x" << m_Geometry.cy << " " << m_sError
      << seen.str();
}

void TestKivUIManagedE2e::SetUp() {
  TestKivUIProgramE2e::SetUp();
  // A fatal failure in the base SetUp only returns from that function, hence the check here.
  if (HasFatalFailure() || std::string(GetParam()) == "none") return;
  std::string error;
  ASSERT_TRUE(m_WindowManager.Start(&error, GetParam())) << error;
}

void TestKivUIManagedE2e::TearDown() {
  TestKivUIProgramE2e::TearDown();
  m_WindowManager.Stop();
}

}  // namespace kiv::test
