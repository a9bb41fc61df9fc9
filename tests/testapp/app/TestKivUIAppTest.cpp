/*
 * Runs the whole application on the headless platform and checks how it ends and what it leaves
 * behind. InitInstance returns only when the main dialog has closed, so whatever closes it, an
 * idle handler or the seconds option, is set up before the call.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>

#include "diagnostics/LogManager.h"
#include "platform/backend/Headless.h"
#include "testapp/app/ScreenshotTimer.h"
#include "testapp/app/TestKivUIApp.h"
#include "testapp/app/TestKivUILog.h"
#include "testapp/resources/Resource.h"
#include "tests/testapp/support/TestAppSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class TestKivUIApp : public CTestAppTest {
 protected:
  void TearDown() override {
    // A run leaves the application's log manager current, as the first test checks, so it is
    // cleared here for the next test.
    Kiv::SetCurrentLogManager(nullptr);
    CTestAppTest::TearDown();
  }
};

TEST_F(TestKivUIApp, RunsTheMainDialogUnderItsOwnLogHolderUntilExit) {
  CTestKivUIApp app;
  EXPECT_EQ(app.m_dwRestartManagerSupportFlags, AFX_RESTART_MANAGER_SUPPORT_RESTART);
  bool bSent = false;
  hl::SetIdleHandler([&]() {
    const HWND hMain = GetActiveWindow();
    // Nothing to do until a window is active, nor after the one exit command.
    if (bSent || !hMain) return false;
    bSent = true;
    PostMessageW(hMain, WM_COMMAND, ID_FILE_EXIT, 0);
    return true;
  });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(bSent);
  EXPECT_EQ(Kiv::GetCurrentLogManager(), &testapp::GetTestKivUILogManager());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(TestKivUIApp, OpensTheGivenFileAndSavesTheWindowAfterTheSeconds) {
  const std::string sShot = testing::TempDir() + "testkivui_app_shot.png";
  // A picture left by an earlier run would hide a failed save.
  std::remove(sShot.c_str());
  testapp::SStartupOptions options;
  options.sFilePath = ShowcasePath();
  options.sScreenshot = sShot;
  options.nSeconds = 1;
  CTestKivUIApp app;
  app.SetStartupOptions(options);
  EXPECT_FALSE(app.InitInstance());  // ended by the timer's close
  EXPECT_TRUE(testapp::ScreenshotSucceeded());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, sShot.c_str())) << sShot;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 464u);
  // Only the header was read, so libpng's read state has to be freed by hand.
  png_image_free(&image);
  std::remove(sShot.c_str());
}

}  // namespace
}  // namespace kiv::test
