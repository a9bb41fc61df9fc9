#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Dlg.h"
#include "tests/platform/support/TempDir.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
namespace dlg = kiv::platform::dlg;

constexpr WORD kStartButton = 1005, kOpenBox = 32778;

const dlg::DialogItemTemplate kMainItems[] = {
    {u"Button", u"Start", kStartButton, 6, 6, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const dlg::DialogTemplate kMain = {WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   0,
                                   0,
                                   0,
                                   160,
                                   60,
                                   u"Main",
                                   u"DejaVu Sans",
                                   8,
                                   0,
                                   kMainItems,
                                   std::size(kMainItems)};
const dlg::DialogItemTemplate kBoxItems[] = {
    {u"Button", u"OK", IDOK, 6, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const dlg::DialogTemplate kBox = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  0,
                                  0,
                                  0,
                                  80,
                                  30,
                                  u"Box",
                                  u"DejaVu Sans",
                                  8,
                                  0,
                                  kBoxItems,
                                  std::size(kBoxItems)};
const bool kModalRegistered = platform::dlg::RegisterDialogTemplate(u"main", 720, &kMain) &&
                              platform::dlg::RegisterDialogTemplate(u"main", 721, &kBox);

class CBoxDlg : public CDialogEx {
 public:
  CBoxDlg() : CDialogEx(721) {}
};

// The main window's "Start" counts its clicks; command kOpenBox runs the
// modal box the test case chooses.
class COwnerDlg : public CDialogEx {
 public:
  COwnerDlg() : CDialogEx(720) {}
  void OnStart() { ++starts; }
  void OnOpenBox() { openBox(*this); }
  int starts = 0;
  std::function<void(COwnerDlg&)> openBox;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerDlg, CDialogEx)
ON_BN_CLICKED(kStartButton, OnStart)
ON_COMMAND(kOpenBox, OnOpenBox)
END_MESSAGE_MAP()

INT_PTR CALLBACK EndOnCommand(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg != WM_COMMAND) return FALSE;
  EndDialog(hDlg, LOWORD(wParam));
  return TRUE;
}

void ClickCentre(HWND hwnd) {
  RECT rc;
  GetWindowRect(hwnd, &rc);
  hl::Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// What the main window was like while the box was up and after it ended.
struct Observed {
  bool bOwnedByMain = false;
  bool bMainEnabledDuring = true;
  int nStartsDuring = -1;
  bool bMainEnabledAfter = false;
  bool bMainActiveAfter = false;
  int nStartsAfter = -1;
  std::vector<std::string> inspectorActivations;  // while the box was up and as it went
};

class ModalOwner : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    ASSERT_TRUE(kModalRegistered);
  }
  void TearDown() override {
    hl::SetIdleHandler(nullptr);
    WinTest::TearDown();
  }
  // Runs the application's main dialog with a visible window of its own
  // beside it (an inspector), opens the box from it, clicks the main
  // window's button while the box is up (moved off the button, as a user
  // could), closes the box with Escape and clicks the button again.
  Observed Run(std::function<void(COwnerDlg&)> openBox) {
    CWinApp app;
    COwnerDlg main;
    app.m_pMainWnd = &main;
    main.openBox = std::move(openBox);
    Observed seen;
    int step = 0;
    HWND inspector = nullptr;
    hl::SetIdleHandler([&]() {
      HWND box = GetActiveWindow();
      switch (step++) {
        case 0:
          inspector =
              Top("Inspector", {500, 0, 800, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kTestClass, main.m_hWnd);
          SetForegroundWindow(main.m_hWnd);
          main.PostMessage(WM_COMMAND, kOpenBox, 0);
          return true;
        case 1:
          Log().Clear();
          seen.bOwnedByMain = GetWindow(box, GW_OWNER) == main.m_hWnd;
          seen.bMainEnabledDuring = IsWindowEnabled(main.m_hWnd) != FALSE;
          SetWindowPos(box, nullptr, 1200, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          ClickCentre(GetDlgItem(main.m_hWnd, kStartButton));
          return true;
        case 2:
          seen.nStartsDuring = main.starts;
          hl::KeyDown(VK_ESCAPE);
          hl::KeyUp(VK_ESCAPE);
          return true;
        case 3:
          for (const std::string& row : Table({WM_NCACTIVATE, WM_ACTIVATE}))
            if (row.rfind("Inspector:", 0) == 0) seen.inspectorActivations.push_back(row);
          seen.bMainEnabledAfter = IsWindowEnabled(main.m_hWnd) != FALSE;
          seen.bMainActiveAfter = GetActiveWindow() == main.m_hWnd;
          ClickCentre(GetDlgItem(main.m_hWnd, kStartButton));
          return true;
        case 4:
          seen.nStartsAfter = main.starts;
          DestroyWindow(inspector);
          main.EndDialog(IDCANCEL);
          return true;
        default: return false;
      }
    });
    main.DoModal();
    app.m_pMainWnd = nullptr;
    return seen;
  }
};

// Every kind of modal box: the owner takes no click while it is up and is
// enabled and active again once it is gone, with the activation passed
// straight back to it, never to the other window beside it.
TEST_F(ModalOwner, TheOwnerTakesNoClicksWhileAModalBoxIsUp) {
  CTempDir dir;
  const std::u16string folder = Wide(dir.Path());
  const struct {
    const char* name;
    std::function<void(COwnerDlg&)> open;
  } cases[] = {
      {"CDialog::DoModal without a parent: the main window", [](COwnerDlg&) { CBoxDlg().DoModal(); }},
      {"CDialog::DoModal with a parent",
       [](COwnerDlg& main) {
         CDialogEx box(721, &main);
         box.DoModal();
       }},
      {"DialogBoxParamW",
       [](COwnerDlg& main) { DialogBoxParamW(nullptr, MAKEINTRESOURCEW(721), main.m_hWnd, EndOnCommand, 0); }},
      {"the file-open dialog",
       [&folder](COwnerDlg& main) {
         char16_t file[260] = {0};
         OPENFILENAMEW ofn{};
         ofn.lStructSize = sizeof(ofn);
         ofn.hwndOwner = main.m_hWnd;
         ofn.lpstrFile = file;
         ofn.nMaxFile = 260;
         ofn.lpstrInitialDir = folder.c_str();
         GetOpenFileNameW(&ofn);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Observed seen = Run(c.open);
    EXPECT_TRUE(seen.bOwnedByMain);
    EXPECT_FALSE(seen.bMainEnabledDuring);
    EXPECT_EQ(seen.nStartsDuring, 0);
    EXPECT_TRUE(seen.bMainEnabledAfter);
    EXPECT_TRUE(seen.bMainActiveAfter);
    EXPECT_EQ(seen.nStartsAfter, 1);
    EXPECT_EQ(seen.inspectorActivations, std::vector<std::string>{});
  }
}

// Names the box "Box" in the message log and records what its procedure
// hears; OK and Cancel end it.
INT_PTR CALLBACK RecordingBox(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) MessageLog::Get().Name(hDlg, "Box");
  MessageLog::Get().Add({hDlg, msg, wParam, lParam});
  if (msg != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return FALSE;
  EndDialog(hDlg, LOWORD(wParam));
  return TRUE;
}

// The owner is enabled before the box hides, so that hiding the active box
// activates the owner itself and not the next enabled window.
TEST_F(ModalOwner, TheOwnerIsEnabledBeforeTheBoxHidesAndInheritsTheActivation) {
  HWND main = Top("Main", {0, 0, 400, 300});
  Top("Inspector", {500, 0, 800, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kTestClass, main);
  SetForegroundWindow(main);
  Script({[&] {
    Log().Clear();
    hl::KeyDown(VK_RETURN);
    hl::KeyUp(VK_RETURN);
  }});
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(721), main, RecordingBox, 0), IDOK);
  EXPECT_EQ(Table({WM_ENABLE, WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE}),
            (std::vector<std::string>{"Main:WM_ENABLE", "Box:WM_SHOWWINDOW", "Box:WM_NCACTIVATE", "Box:WM_ACTIVATE",
                                      "Main:WM_NCACTIVATE", "Main:WM_ACTIVATE"}));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
  Log().Clear();
  hl::KeyDown(VK_F5);
  Pump();
  EXPECT_EQ(Table({WM_KEYDOWN}), (std::vector<std::string>{"Main:WM_KEYDOWN"}));
}

// A box ended while it initialises never disables its owner for good, nor
// does one whose loop stops without EndDialog.
TEST_F(ModalOwner, TheOwnerIsEnabledHoweverTheLoopEnds) {
  HWND main = Top("Main", {0, 0, 400, 300});
  auto endAtOnce = [](HWND hDlg, UINT msg, WPARAM, LPARAM) -> INT_PTR {
    if (msg == WM_INITDIALOG) EndDialog(hDlg, 7);
    return msg == WM_INITDIALOG;
  };
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(721), main, endAtOnce, 0), 7);
  EXPECT_TRUE(IsWindowEnabled(main));
  Script({[] { PostQuitMessage(3); }});
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(721), main, RecordingBox, 0), -1);
  EXPECT_TRUE(IsWindowEnabled(main));
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // posted again for the loop outside
}

// A disabled window hears nothing of a click on it or its children.
TEST_F(ModalOwner, AClickOnADisabledWindowIsDropped) {
  HWND top = Top("Top", {100, 100, 400, 300});
  HWND child = Child("Child", top, 1, {10, 10, 110, 60});
  Pump();
  EnableWindow(top, FALSE);
  Log().Clear();
  hl::Click(150, 150);  // on the child
  hl::Click(300, 250);  // on the window itself
  Pump();
  EXPECT_TRUE(Log().Of(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(Log().Of(WM_LBUTTONUP).empty());
  EXPECT_TRUE(Log().Of(WM_MOUSEACTIVATE).empty());
  EnableWindow(top, TRUE);
  hl::Click(150, 150);
  Pump();
  EXPECT_EQ(Table({WM_LBUTTONDOWN}), (std::vector<std::string>{"Child:WM_LBUTTONDOWN"}));
  (void)child;
}

}  // namespace
}  // namespace kiv::test
