// A modal box on the X server: it has the keyboard while it is up, also
// after the window system focused its disabled owner, it tells the window
// manager it is modal, and when it ends the keyboard goes back to its
// owner, not to another window of the application that stands beside it.

#include <chrono>
#include <string>
#include <vector>

#include "platform/Dlg.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace xs = e2e::xserver;
namespace dlg = kiv::platform::dlg;

const dlg::DialogItemTemplate kBoxItems[] = {
    {u"Button", u"OK", IDOK, 6, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const dlg::DialogTemplate kBox = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  0,
                                  40,
                                  300,
                                  80,
                                  30,
                                  u"kiv-e2e-box",
                                  u"DejaVu Sans",
                                  8,
                                  0,
                                  kBoxItems,
                                  std::size(kBoxItems)};

constexpr UINT_PTR kPressReturn = 1;

using Clock = std::chrono::steady_clock;

// Once the X server has given the box the keyboard, Return is typed into it
// and OK ends it; a box that never gets the keyboard ends with Cancel.
INT_PTR CALLBACK ReturnEndsBox(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  static Clock::time_point s_deadline;
  switch (msg) {
    case WM_INITDIALOG:
      s_deadline = Clock::now() + e2e::kWaitLimit;
      SetTimer(hDlg, kPressReturn, 50, nullptr);
      return TRUE;
    case WM_TIMER: {
      const std::vector<unsigned long> box = xi::FindWindows("^kiv-e2e-box$");
      if (box.size() == 1 && xi::FocusedWindow() == box[0]) {
        KillTimer(hDlg, kPressReturn);
        xi::Key("Return");
      } else if (Clock::now() > s_deadline) {
        EndDialog(hDlg, IDCANCEL);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK) return FALSE;
      EndDialog(hDlg, IDOK);
      return TRUE;
    default: return FALSE;
  }
}

// Once the box has the keyboard, the window system gives it to the disabled
// owner (as a window manager does on a click there); the box ends with OK
// once it has the keyboard back, and with Cancel if it never does.
struct OwnerFocusRound {
  unsigned long nOwner = 0;
  bool bOwnerFocused = false;
  bool bModal = false;  // what the window manager is told of the box
  bool bReturnTyped = false;
  Clock::time_point deadline;
};
OwnerFocusRound g_Round;

// The box ends by a typed Return, not at once: the key comes after the
// focus events, so the program has seen the keyboard come back when it
// ends, as it would with a user's key.
INT_PTR CALLBACK BoxTakesTheKeyboardBack(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    g_Round.deadline = Clock::now() + e2e::kWaitLimit;
    SetTimer(hDlg, kPressReturn, 50, nullptr);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(hDlg, IDOK);
    return TRUE;
  }
  if (msg != WM_TIMER) return FALSE;
  const std::vector<unsigned long> box = xi::FindWindows("^kiv-e2e-box$");
  const bool boxFocused = box.size() == 1 && xi::FocusedWindow() == box[0];
  if (boxFocused && !g_Round.bOwnerFocused) {
    g_Round.bModal = xs::IsModal(box[0]);
    g_Round.bOwnerFocused = xi::FocusWindow(g_Round.nOwner);
  } else if (boxFocused && !g_Round.bReturnTyped) {
    g_Round.bReturnTyped = xi::Key("Return");
  } else if (Clock::now() > g_Round.deadline) {
    EndDialog(hDlg, IDCANCEL);
  }
  return TRUE;
}

// "WM_X wParam" for the activation and enabling messages of one window.
std::vector<std::string> Rows(const std::vector<Received>& messages) {
  std::vector<std::string> rows;
  for (const Received& r : messages) {
    const char* name = r.msg == WM_ENABLE ? "WM_ENABLE" : r.msg == WM_NCACTIVATE ? "WM_NCACTIVATE" : "WM_ACTIVATE";
    rows.push_back(std::string(name) + " " + std::to_string(LOWORD(r.wParam)));
  }
  return rows;
}

class ModalFocusE2eTest : public SdlWindowTest {};

TEST_F(ModalFocusE2eTest, TheOwnerGetsTheKeyboardBackWhenTheBoxEnds) {
  HWND main = Open(u"kiv-e2e-main", RECT{100, 100, 500, 400});
  HWND inspector = Open(u"kiv-e2e-inspector", RECT{600, 100, 900, 400}, WS_OVERLAPPEDWINDOW, 0, main);
  ASSERT_TRUE(main && inspector);
  const unsigned long mainX = XWindowNamed("kiv-e2e-main");
  ASSERT_NE(mainX, 0u);
  ASSERT_TRUE(SetForegroundWindow(main));
  ASSERT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == mainX; }));
  ClearMessages();

  ASSERT_EQ(DialogBoxIndirectParamW(nullptr, &kBox, main, ReturnEndsBox, 0), IDOK) << "the box never had the keyboard";
  EXPECT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == mainX; }));
  ASSERT_TRUE(xi::Key("F5"));
  EXPECT_TRUE(WaitForMessage(WM_KEYDOWN, main, [](const Received& r) { return r.wParam == VK_F5; }));
  EXPECT_EQ(GetActiveWindow(), main);
  // The box took the activation as it initialised, before the owner was
  // disabled; enabled before the box went, the owner took the activation
  // back from it directly, and the window beside it was never activated.
  EXPECT_EQ(Rows(Messages({WM_ENABLE, WM_NCACTIVATE, WM_ACTIVATE}, main)),
            (std::vector<std::string>{"WM_NCACTIVATE 0", "WM_ACTIVATE 0", "WM_ENABLE 0", "WM_ENABLE 1",
                                      "WM_NCACTIVATE 1", "WM_ACTIVATE 1"}));
  EXPECT_TRUE(Messages({WM_NCACTIVATE, WM_ACTIVATE}, inspector).empty());
}

TEST_F(ModalFocusE2eTest, TheDisabledOwnerFocusedByTheWindowSystemHandsTheKeyboardToTheBox) {
  HWND main = Open(u"kiv-e2e-main", RECT{100, 100, 500, 400});
  ASSERT_TRUE(main);
  g_Round = OwnerFocusRound{};
  g_Round.nOwner = XWindowNamed("kiv-e2e-main");
  ASSERT_NE(g_Round.nOwner, 0u);
  ASSERT_TRUE(SetForegroundWindow(main));

  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kBox, main, BoxTakesTheKeyboardBack, 0), IDOK)
      << (g_Round.bOwnerFocused ? "the box did not get the keyboard back" : "the box never had the keyboard");
  EXPECT_TRUE(g_Round.bOwnerFocused);
  EXPECT_TRUE(g_Round.bModal) << "the window manager was not told that the box is modal";
  EXPECT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == g_Round.nOwner; }));
}

}  // namespace
}  // namespace kiv::test
