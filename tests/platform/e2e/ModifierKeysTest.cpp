// The modifier keys reach the window as the user struck them, also while
// the keyboard focus moves: without a window manager a popup that maps takes
// the X focus and the backend gives it back, and SDL makes up releases and
// presses of the held modifiers on the way. Alt+D that shows a popup is one
// Alt press and one release; a made-up pair in between would be a lone Alt,
// which asks for the menu (SC_KEYMENU) and would end the one just opened.

#include <SDL.h>

#include <string>
#include <vector>

#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

// When the user lets go of Alt, as the popup that Alt+D shows takes the focus.
enum class LetGo { WithTheKey, BeforeTheLoopSeesTheFocusMove, WhileTheLoopHandlesTheFocusMove, AfterTheFocusCameBack };

class ModifierKeysE2eTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    if (HasFatalFailure()) return;
    m_owner = Open(u"kiv-e2e-keys", RECT{100, 100, 400, 300});
    ASSERT_TRUE(m_owner);
    m_ownerX = XWindowNamed("kiv-e2e-keys");
    ASSERT_NE(m_ownerX, 0u);
    ASSERT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == m_ownerX; }));
    // Hidden until Alt+D, of the owner's recording class.
    WCHAR szClass[64] = {};
    ASSERT_GT(GetClassNameW(m_owner, szClass, 64), 0);
    m_popup = CreateWindowExW(0, szClass, u"kiv-e2e-keys-popup", WS_POPUP, 500, 120, 100, 100, m_owner, nullptr,
                              nullptr, nullptr);
    ASSERT_TRUE(m_popup);
    // Alt+D shows the popup; the menu that a lone Alt asks for is only noted.
    On(m_owner, [this](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT* pResult) {
      if (msg == WM_SYSCHAR && (wParam == 'd' || wParam == 'D')) {
        ShowWindow(m_popup, SW_SHOWNOACTIVATE);
        if (m_bLetGoInTheHandler) LetGoOfAltAheadOfTheQueue();
      }
      *pResult = 0;
      return msg == WM_SYSCHAR || (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU);
    });
    ClearMessages();
  }

  // A slow handler: SDL reads the focus moves that showing the popup made
  // (Alt still down then), and Alt is let go before the loop handles them:
  // SDL's state of the keys is ahead of the events in its queue.
  void LetGoOfAltAheadOfTheQueue() {
    EXPECT_TRUE(e2e::Eventually([&] { return xi::FocusedWindow() == m_ownerX; }));
    SDL_PumpEvents();
    EXPECT_TRUE(xi::KeyUp("alt"));
    EXPECT_TRUE(e2e::Eventually([] {
      SDL_PumpEvents();
      return !SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_LALT];
    }));
  }
  // Strikes a key and runs the loop until the owner has its release: what
  // came before it is handled then.
  bool Strike(const char* pszKey, UINT vk) {
    return xi::Key(pszKey) && e2e::PumpUntil([&] {
             for (const auto& r : Messages({WM_KEYUP, WM_SYSKEYUP}, m_owner))
               if (r.wParam == vk) return true;
             return false;
           });
  }
  // Every key message the owner got before the sentinel K, as (message, key).
  std::vector<std::pair<UINT, WPARAM>> KeysUpToTheSentinel() {
    EXPECT_TRUE(Strike("k", 'K'));
    std::vector<std::pair<UINT, WPARAM>> out;
    for (const auto& r : Messages({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}, m_owner)) {
      if (r.wParam == 'K') break;
      out.push_back({r.msg, r.wParam});
    }
    return out;
  }
  // Runs the loop until the popup shows.
  bool PopupShown() {
    return e2e::PumpUntil([&] { return IsWindowVisible(m_popup) != FALSE; });
  }
  // The X focus is back at the owner, and SDL's events of the way there are handled.
  bool FocusBack() {
    return e2e::PumpUntil([&] { return xi::FocusedWindow() == m_ownerX; }) && Strike("shift", VK_SHIFT);
  }

  HWND m_owner = nullptr;
  unsigned long m_ownerX = 0;
  HWND m_popup = nullptr;
  bool m_bLetGoInTheHandler = false;
};

class AltAndAPopupE2eTest : public ModifierKeysE2eTest, public ::testing::WithParamInterface<LetGo> {};

TEST_P(AltAndAPopupE2eTest, AltAndAKeyThatShowsAPopupAreOnePressAndOneRelease) {
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'D'}, {WM_SYSKEYUP, 'D'}, {WM_SYSKEYUP, VK_MENU}};
  switch (GetParam()) {
    case LetGo::WithTheKey:  // before the loop sees the press
      ASSERT_TRUE(xi::KeyDown("alt"));
      ASSERT_TRUE(xi::Key("d"));
      ASSERT_TRUE(xi::KeyUp("alt"));
      ASSERT_TRUE(PopupShown());
      break;
    case LetGo::BeforeTheLoopSeesTheFocusMove:
      ASSERT_TRUE(xi::KeyDown("alt"));
      ASSERT_TRUE(xi::Key("d"));
      ASSERT_TRUE(PopupShown());
      ASSERT_TRUE(xi::KeyUp("alt"));
      break;
    case LetGo::WhileTheLoopHandlesTheFocusMove:
      m_bLetGoInTheHandler = true;
      ASSERT_TRUE(xi::KeyDown("alt"));
      ASSERT_TRUE(xi::Key("d"));
      ASSERT_TRUE(PopupShown());
      break;
    case LetGo::AfterTheFocusCameBack:
      ASSERT_TRUE(xi::KeyDown("alt"));
      ASSERT_TRUE(xi::Key("d"));
      ASSERT_TRUE(PopupShown());
      ASSERT_TRUE(FocusBack());
      ASSERT_TRUE(xi::KeyUp("alt"));
      // Shift was struck with Alt held.
      expected.insert(expected.end() - 1, {{WM_SYSKEYDOWN, VK_SHIFT}, {WM_SYSKEYUP, VK_SHIFT}});
      break;
  }
  ASSERT_TRUE(FocusBack());
  expected.insert(expected.end(), {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYUP, VK_SHIFT}});
  EXPECT_EQ(KeysUpToTheSentinel(), expected);
  EXPECT_TRUE(Messages(WM_SYSCOMMAND, m_owner).empty()) << "a lone Alt asked for the menu";
  EXPECT_TRUE(Messages({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}, m_popup).empty());
}

// Ctrl let go while no window of the program has the focus reaches none of
// them; it is up when the focus comes back, so K is no Ctrl+K then.
TEST_F(ModifierKeysE2eTest, AModifierLetGoWhileTheFocusIsAwayIsUpWhenItComesBack) {
  ASSERT_TRUE(xi::KeyDown("ctrl"));
  ASSERT_TRUE(WaitForMessage(WM_KEYDOWN, m_owner, [](const Received& r) { return r.wParam == VK_CONTROL; }));
  ASSERT_TRUE(xi::FocusTheRoot());
  ASSERT_TRUE(WaitForMessage(WM_ACTIVATEAPP, m_owner, [](const Received& r) { return r.wParam == FALSE; }));
  ASSERT_TRUE(xi::KeyUp("ctrl"));
  ASSERT_TRUE(xi::FocusWindow(m_ownerX));
  ASSERT_TRUE(WaitForMessage(WM_ACTIVATEAPP, m_owner, [](const Received& r) { return r.wParam == TRUE; }));
  ASSERT_TRUE(Strike("k", 'K'));
  std::vector<WPARAM> typed;
  for (const auto& r : Messages(WM_CHAR, m_owner)) typed.push_back(r.wParam);
  EXPECT_EQ(typed, std::vector<WPARAM>{u'k'});
}

INSTANTIATE_TEST_SUITE_P(WhenAltIsLetGo, AltAndAPopupE2eTest,
                         ::testing::Values(LetGo::WithTheKey, LetGo::BeforeTheLoopSeesTheFocusMove,
                                           LetGo::WhileTheLoopHandlesTheFocusMove, LetGo::AfterTheFocusCameBack),
                         [](const ::testing::TestParamInfo<LetGo>& info) {
                           switch (info.param) {
                             case LetGo::WithTheKey: return std::string("WithTheKey");
                             case LetGo::BeforeTheLoopSeesTheFocusMove:
                               return std::string("BeforeTheLoopSeesTheFocusMove");
                             case LetGo::WhileTheLoopHandlesTheFocusMove:
                               return std::string("WhileTheLoopHandlesTheFocusMove");
                             default: return std::string("AfterTheFocusCameBack");
                           }
                         });

}  // namespace
}  // namespace kiv::test
