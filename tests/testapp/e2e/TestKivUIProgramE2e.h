#pragma once
// What TestKivUI's end-to-end tests share: the program started in the test's
// X server with the arguments a test gives, its main window found and shown
// as the test expects it, captures of the screen, and the program ended
// after each test.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XvfbTest.h"
#include "tests/e2e_support/XwdImage.h"

namespace kiv::test {

class TestKivUIProgramE2e : public e2e::XvfbTest {
 protected:
  static constexpr int kShowcaseWidth = 640, kShowcaseHeight = 464;  // the showcase's client size

  void TearDown() override;

  static bool Dark(uint32_t xrgb);  // text and the showcase's header
  static bool Light(uint32_t xrgb);

  // Parks the pointer away from where windows come, starts TestKivUI with
  // the arguments after the program's path and waits for its main window
  // to map.
  void Start(const std::vector<std::string>& args);
  // Starts it on the showcase and waits until its window, at the
  // definition's size, shows its header (dark) below the menu bar and its
  // gallery (light).
  void ShowShowcase();
  bool Capture() { return e2e::CaptureScreen(&m_Image, &m_sError); }
  // A left click at (x, y) of the main window's client area, where the
  // window is now: a window manager may frame or place it after Start read
  // its place.
  bool Click(int x, int y);
  // A click on a menu of the menu bar at (xMenu, yMenu), then, once its
  // popup shows (under load it may come after the pointer could move on),
  // on its item at (xItem, yItem); all in the main window's client area.
  bool ChooseFromMenu(int xMenu, int yMenu, int xItem, int yItem);

  e2e::BackgroundProcess m_App;
  unsigned long m_nWindow = 0;
  e2e::xinput::SGeometry m_Geometry;
  e2e::XwdImage m_Image;
  std::string m_sError;
};

// The same, under the window manager that the test's parameter names
// ("none" for none), started before each test and stopped after it.
class TestKivUIManagedE2e : public TestKivUIProgramE2e, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override;
  void TearDown() override;

  e2e::WindowManager m_WindowManager;
};

}  // namespace kiv::test
