/*
 * Sends menu and system commands to the main dialog and checks what they open, show or post. An
 * about box holds the sending call until it closes, so CloseAboutBoxes installs an idle handler
 * first, which notes the caption and presses Return from inside that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/Headless.h"
#include "platform/res/Resource.h"
#include "testapp/resources/Resource.h"
#include "tests/testapp/support/TestAppSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class MainDialogCommands : public CMainDialogTest {
 protected:
  // Runs the message, closing each about box that opens with its OK button;
  // the captions of the boxes that opened.
  std::vector<std::u16string> CloseAboutBoxes(UINT uMsg, WPARAM wParam) {
    std::vector<std::u16string> captions;
    hl::SetIdleHandler([&]() {
      const HWND hActive = GetActiveWindow();
      // While the main window or none is active, no box is up to be closed.
      if (!hActive || hActive == Window()) return false;
      WCHAR szCaption[64] = {};
      GetWindowTextW(hActive, szCaption, 64);
      captions.emplace_back(szCaption);
      hl::KeyDown(VK_RETURN);
      hl::KeyUp(VK_RETURN);
      return true;
    });
    SendMessageW(Window(), uMsg, wParam, 0);
    // The handler refers to the local captions, so it must go before they do.
    hl::SetIdleHandler(nullptr);
    return captions;
  }
};

TEST_F(MainDialogCommands, TheAboutBoxOpensFromTheHelpMenuAndTheSystemMenuCommand) {
  const std::u16string sCaption = u"バージョン情報 TestKivUI";
  // Comparing whole vectors also checks that the command opened exactly one box.
  EXPECT_EQ(CloseAboutBoxes(WM_COMMAND, ID_HELP_VERSION), std::vector<std::u16string>{sCaption});
  // Any low bits of the system command.
  EXPECT_EQ(CloseAboutBoxes(WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3), std::vector<std::u16string>{sCaption});
  EXPECT_TRUE(IsWindow(Window()));
}

TEST_F(MainDialogCommands, ExitPostsCloseAndTheTestItemsDoNothing) {
  for (UINT nId : {ID_TEST_2, ID_TEST_3, ID_TEST_4}) Command(Window(), nId);
  EXPECT_TRUE(IsWindowVisible(Window()));
  Command(Window(), ID_FILE_EXIT);
  EXPECT_TRUE(IsWindowVisible(Window()));  // only posted
  MSG msg;
  // The filter lets only WM_CLOSE through, and PM_NOREMOVE leaves it in the queue.
  ASSERT_TRUE(PeekMessageW(&msg, Window(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(msg.lParam, 0);
}

// Handles are compared, not pictures: LoadIconW gives the same shared handle each time it loads
// the same icon.
TEST_F(MainDialogCommands, TheDragIconIsTheApplicationIcon) {
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(Window(), WM_QUERYDRAGICON, 0, 0)),
            LoadIconW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME)));
}

TEST_F(MainDialogCommands, TheViewCommandsShowAnInspectorWithoutActivatingIt) {
  struct SCase {
    UINT nId;
    int nTemplate;
  };
  for (const SCase& c : {SCase{ID_VIEW_ANIMATION_MANAGER, 136}, SCase{ID_VIEW_GLOBAL_STATE_MANAGER, 137},
                         SCase{ID_VIEW_PANEL_MANAGER, 139}}) {
    SCOPED_TRACE(c.nTemplate);
    const CWnd* pInspector = Dlg().GetInspector(c.nTemplate);
    ASSERT_NE(pInspector, nullptr);
    ASSERT_NE(pInspector->GetSafeHwnd(), nullptr);
    // The inspectors exist, hidden, before their commands are sent, so it is the command that
    // shows them.
    EXPECT_FALSE(pInspector->IsWindowVisible());
    // The main window is made active first, so an inspector that took the activation would be
    // noticed below.
    SetActiveWindow(Window());
    // Shown twice: the second changes nothing.
    for (int n = 0; n < 2; ++n) {
      Command(Window(), c.nId);
      EXPECT_TRUE(pInspector->IsWindowVisible());
      EXPECT_EQ(GetActiveWindow(), Window());
    }
  }
}

}  // namespace
}  // namespace kiv::test
