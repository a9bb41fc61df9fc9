// How a modal dialog's loop ends when it can no longer be answered: the
// loops nested in a dialog closed from inside them end first (a popup menu
// of the dialog, a modal box it owns), and a dialog whose window the window
// system destroyed ends as a close would, its owner enabled again.

#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "platform/backend/Backend.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
namespace dlg = kiv::platform::dlg;

constexpr UINT kLoopOpenMenu = WM_APP + 1, kLoopOpenBox = WM_APP + 2;

const dlg::DialogItemTemplate kLoopItems[] = {
    {u"Button", u"OK", IDOK, 6, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const dlg::DialogTemplate kLoopTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                           0,
                                           0,
                                           0,
                                           120,
                                           40,
                                           u"Loop",
                                           u"DejaVu Sans",
                                           8,
                                           0,
                                           kLoopItems,
                                           std::size(kLoopItems)};

struct LoopSeen {
  HMENU hMenu = nullptr;
  std::vector<HWND> dialogs;  // outermost first
  INT_PTR nBoxResult = 0;
  bool bAnswersCancel = true;  // false: IDCANCEL is ignored, as a dialog may
};
LoopSeen* g_loopSeen = nullptr;

INT_PTR CALLBACK LoopProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: g_loopSeen->dialogs.push_back(hDlg); return TRUE;
    case kLoopOpenMenu: TrackPopupMenu(g_loopSeen->hMenu, TPM_RETURNCMD, 50, 50, 0, hDlg, nullptr); return TRUE;
    case kLoopOpenBox:
      g_loopSeen->nBoxResult = DialogBoxIndirectParamW(nullptr, &kLoopTemplate, hDlg, LoopProc, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL && !g_loopSeen->bAnswersCancel) return TRUE;
      EndDialog(hDlg, LOWORD(wParam));
      return TRUE;
    default: return FALSE;
  }
}

class DialogLoopEnd : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    seen.hMenu = CreatePopupMenu();
    AppendMenuW(seen.hMenu, MF_STRING, 101, u"Item");
    g_loopSeen = &seen;
    main = Top("Main", {0, 0, 600, 400});
    Pump();
  }
  void TearDown() override {
    hl::SetIdleHandler(nullptr);
    g_loopSeen = nullptr;
    DestroyMenu(seen.hMenu);
    WinTest::TearDown();
  }
  // Runs the steps, then, should the loops still run at the idle spell
  // after them, records it and closes whatever is open.
  void Steps(std::vector<std::function<void()>> steps) {
    steps.push_back([this] {
      bRanOn = true;
      for (HWND h : seen.dialogs) PostMessageW(h, WM_COMMAND, IDOK, 0);
      hl::KeyDown(VK_ESCAPE);
    });
    Script(std::move(steps));
  }
  LoopSeen seen;
  HWND main = nullptr;
  bool bRanOn = false;
};

TEST_F(DialogLoopEnd, ADialogClosedWhileItsPopupMenuRunsReturnsIDCANCEL) {
  Steps({[&] { PostMessageW(seen.dialogs.at(0), kLoopOpenMenu, 0, 0); },
         [&] { PostMessageW(seen.dialogs.at(0), WM_CLOSE, 0, 0); }});
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kLoopTemplate, main, LoopProc, 0), IDCANCEL);
  EXPECT_FALSE(bRanOn) << "the menu's loop ran on after its owner ended";
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(DialogLoopEnd, ADialogClosedWhileABoxItOwnsRunsEndsTheBoxFirst) {
  Steps({[&] { PostMessageW(seen.dialogs.at(0), kLoopOpenBox, 0, 0); },
         [&] { PostMessageW(seen.dialogs.at(0), WM_CLOSE, 0, 0); }});
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kLoopTemplate, main, LoopProc, 0), IDCANCEL);
  EXPECT_FALSE(bRanOn) << "the box's loop ran on after its owner ended";
  EXPECT_EQ(seen.nBoxResult, IDCANCEL);
  EXPECT_EQ(seen.dialogs.size(), 2u);
  EXPECT_TRUE(IsWindowEnabled(main));
}

// Also a dialog that does not answer IDCANCEL: its window cannot show again.
TEST_F(DialogLoopEnd, ADialogWhoseWindowTheWindowSystemDestroyedEndsAsAClose) {
  for (bool bAnswersCancel : {true, false}) {
    SCOPED_TRACE(bAnswersCancel ? "IDCANCEL answered" : "IDCANCEL ignored");
    seen = LoopSeen{seen.hMenu, {}, 0, bAnswersCancel};
    bRanOn = false;
    Steps({[&] { platform::backend::WindowingHost()->Destroyed(seen.dialogs.at(0)); }});
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kLoopTemplate, main, LoopProc, 0), IDCANCEL);
    EXPECT_FALSE(bRanOn);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(IsWindow(seen.dialogs.at(0)));
  }
}

// The owner's own window destroyed: the owner is closed as the user would.
TEST_F(DialogLoopEnd, AWindowWhoseWindowTheWindowSystemDestroyedIsClosed) {
  Log().Clear();
  platform::backend::WindowingHost()->Destroyed(main);
  Pump();
  EXPECT_EQ(Table({WM_CLOSE}), std::vector<std::string>{"Main:WM_CLOSE"});
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace kiv::test
