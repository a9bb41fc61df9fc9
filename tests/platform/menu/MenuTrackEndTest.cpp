// What ends a menu's loop besides the user, for the menu bar and for popup
// menus alike: the owner closed, sent WM_CANCELMODE, hidden, disabled, the
// program deactivated or WM_QUIT; and what leaves it running: the
// activation moving to another of the program's own windows.

#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

constexpr UINT kRunTheCase = WM_APP + 1;  // the owner runs the case's action when it handles this

struct TrackEndCase {
  const char* sName;
  std::function<void(HWND hwndOwner, HWND hwndOther)> action;  // run as the owner handles kRunTheCase
  bool bEnds;
  bool bOwnerGone;
};

void PostTo(HWND hwnd, UINT msg) { PostMessageW(hwnd, msg, 0, 0); }

const TrackEndCase kTrackEndCases[] = {
    {"WM_CLOSE closes the owner", [](HWND h, HWND) { PostTo(h, WM_CLOSE); }, true, true},
    {"WM_CANCELMODE", [](HWND h, HWND) { PostTo(h, WM_CANCELMODE); }, true, false},
    {"the owner hidden", [](HWND h, HWND) { ShowWindow(h, SW_HIDE); }, true, false},
    {"the owner disabled", [](HWND h, HWND) { EnableWindow(h, FALSE); }, true, false},
    {"another program takes the activation", [](HWND, HWND) { hl::SetAppActive(false); }, true, false},
    {"WM_QUIT", [](HWND, HWND) { PostQuitMessage(7); }, true, false},
    {"another of the program's windows activated", [](HWND, HWND o) { SetActiveWindow(o); }, false, false},
    {"the focus moves to another window of the program", [](HWND, HWND o) { SetFocus(o); }, false, false},
    {"another window hidden", [](HWND, HWND o) { ShowWindow(o, SW_HIDE); }, false, false},
};

class MenuTrackEnd : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 101, u"&First");
    bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"&File");
  }
  void TearDown() override {
    hl::SetIdleHandler(nullptr);
    DestroyMenu(bar);
    WinTest::TearDown();
  }
  // A fresh owner (with the bar) and another window of the program; the
  // owner active.
  void MakeWindows() {
    if (IsWindow(owner)) DestroyWindow(owner);
    if (IsWindow(other)) DestroyWindow(other);
    other = Top("Other", {500, 100, 700, 300});
    owner = Top("Owner", {100, 100, 400, 300});
    SetMenu(owner, bar);
    SetForegroundWindow(owner);
    Pump();
    Log().Clear();
  }
  // Runs the loop that start() begins: the case's action first, then, if
  // the loop still runs at its next idle spell, Escape ends it. Whether it
  // ran on to that spell.
  bool RunsOnAfter(const TrackEndCase& c, const std::function<void()>& start) {
    bool bRanOn = false;
    Log().On(owner, [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* pResult) {
      if (msg != kRunTheCase) return false;
      c.action(h, other);
      *pResult = 0;
      return true;
    });
    Script({[&] { PostTo(owner, kRunTheCase); },
            [&] {
              bRanOn = true;
              hl::KeyDown(VK_ESCAPE);
              hl::KeyUp(VK_ESCAPE);
            },
            [] {
              hl::KeyDown(VK_ESCAPE);  // the bar keeps its highlight after the first
              hl::KeyUp(VK_ESCAPE);
            }});
    start();
    hl::SetIdleHandler(nullptr);
    return bRanOn;
  }
  // After the loop: WM_QUIT was posted again for the loop outside, and the
  // program's activation given back for the next case.
  void AfterTheLoop(const TrackEndCase& c) {
    MSG msg{};
    const bool bQuit = PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.message == WM_QUIT;
    EXPECT_EQ(bQuit, std::string(c.sName) == "WM_QUIT");
    if (bQuit) {
      EXPECT_EQ(msg.wParam, 7u);
    }
    EXPECT_EQ(IsWindow(owner) == FALSE, c.bOwnerGone);
    EXPECT_EQ(GetCapture(), nullptr);
    hl::SetAppActive(true);
    Pump();
  }
  HWND owner = nullptr, other = nullptr;
  HMENU bar = nullptr, popup = nullptr;
};

TEST_F(MenuTrackEnd, TheMenuBarsLoopEndsWhenItsOwnerGoesAndRunsOnAmongTheProgramsWindows) {
  for (const TrackEndCase& c : kTrackEndCases) {
    for (bool bOpen : {false, true}) {
      SCOPED_TRACE(std::string(c.sName) + (bOpen ? ", the popup open" : ", the bar highlighted"));
      MakeWindows();
      const bool bRanOn = RunsOnAfter(c, [&] {
        // F10 highlights the bar; Alt+F opens its popup.
        SendMessageW(owner, WM_SYSCOMMAND, SC_KEYMENU, bOpen ? 'f' : 0);
      });
      EXPECT_EQ(bRanOn, !c.bEnds);
      EXPECT_EQ(Log().Of(WM_ENTERMENULOOP).size(), 1u);
      EXPECT_EQ(Log().Of(WM_EXITMENULOOP).size(), c.bOwnerGone ? 0u : 1u);
      AfterTheLoop(c);
    }
  }
}

TEST_F(MenuTrackEnd, APopupMenusLoopEndsWhenItsOwnerGoesAndRunsOnAmongTheProgramsWindows) {
  for (const TrackEndCase& c : kTrackEndCases) {
    SCOPED_TRACE(c.sName);
    MakeWindows();
    BOOL result = -1;
    const bool bRanOn =
        RunsOnAfter(c, [&] { result = TrackPopupMenu(popup, TPM_RETURNCMD, 150, 150, 0, owner, nullptr); });
    EXPECT_EQ(bRanOn, !c.bEnds);
    EXPECT_EQ(result, FALSE) << "nothing chosen";
    AfterTheLoop(c);
  }
}

// A notification icon's menu belongs to a hidden window: hidden from the
// start, the owner lets its menu run.
TEST_F(MenuTrackEnd, APopupMenuOfAHiddenOwnerRuns) {
  HWND hidden = Top("Hidden", {0, 0, 100, 100}, WS_POPUP);
  Script({[] { hl::MouseMove(170, 158); }, [] { hl::Click(170, 158); }});  // its one item
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 150, 150, 0, hidden, nullptr), 101);
}

}  // namespace
}  // namespace kiv::test
