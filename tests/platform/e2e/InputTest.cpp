// Real input through the X server reaches windows as the layer's messages:
// clicks at client points, the wheel, leaving, keys as virtual keys with
// repeat, and typed text as WM_CHAR.

#include <SDL.h>

#include <cstdio>

#include "platform/backend/Sdl.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

class InputE2eTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
    // about here before a window is opened.
    if (HasFatalFailure()) return;
    m_hwnd = Open(u"kiv-e2e-input", RECT{200, 150, 520, 390});
    ASSERT_TRUE(m_hwnd);
    // The X server sends keys to the focused window, so the key tests depend on this.
    ASSERT_EQ(GetFocus(), m_hwnd);
    // The pointer is moved in screen coordinates. Tests add their client offsets to this
    // rectangle's corner.
    m_client = ClientOnScreen(m_hwnd);
  }

  // Key presses and characters, with their wParam, in arrival order.
  std::vector<std::pair<UINT, WPARAM>> PressesAndChars() const {
    std::vector<std::pair<UINT, WPARAM>> out;
    // Releases are left out: they are waited for separately, and their order among the presses is
    // not part of what is compared.
    for (const auto& r : Messages({WM_KEYDOWN, WM_CHAR, WM_SYSKEYDOWN, WM_SYSCHAR}, m_hwnd))
      out.push_back({r.msg, r.wParam});
    return out;
  }
  // A key released while Alt is down comes as WM_SYSKEYUP, so both kinds count. Waiting for the
  // last release means the presses and characters before it have arrived.
  bool WaitForKeyUps(size_t n) {
    return e2e::PumpUntil(
        [&] { return Messages(WM_KEYUP, m_hwnd).size() + Messages(WM_SYSKEYUP, m_hwnd).size() >= n; });
  }
  // The messages of one kind, in order, with their wParam.
  std::vector<WPARAM> Params(UINT msg) const {
    std::vector<WPARAM> out;
    for (const auto& r : Messages(msg, m_hwnd)) out.push_back(r.wParam);
    return out;
  }

  HWND m_hwnd = nullptr;
  RECT m_client{};
};

TEST_F(InputE2eTest, AClickArrivesAtItsClientPoint) {
  ASSERT_TRUE(xi::MoveMouse(m_client.left + 37, m_client.top + 23));
  ASSERT_TRUE(xi::Click(1));
  auto at = [](const Received& r) { return r.lParam == MAKELPARAM(37, 23); };
  EXPECT_TRUE(WaitForMessage(WM_LBUTTONDOWN, m_hwnd, at));
  EXPECT_TRUE(WaitForMessage(WM_LBUTTONUP, m_hwnd, at));
  EXPECT_FALSE(Messages(WM_MOUSEMOVE, m_hwnd).empty());
  POINT pt;
  GetCursorPos(&pt);
  EXPECT_EQ(pt.x, m_client.left + 37);
  EXPECT_EQ(pt.y, m_client.top + 23);
}

TEST_F(InputE2eTest, OtherButtonsAndTheWheel) {
  ASSERT_TRUE(xi::MoveMouse(m_client.left + 10, m_client.top + 10));
  ASSERT_TRUE(xi::Click(3));
  EXPECT_TRUE(WaitForMessage(WM_RBUTTONUP, m_hwnd));
  ASSERT_TRUE(xi::Click(2));
  EXPECT_TRUE(WaitForMessage(WM_MBUTTONUP, m_hwnd));
  // X reports the wheel as buttons: 4 is one notch up, 5 one notch down.
  ASSERT_TRUE(xi::Click(4));
  ASSERT_TRUE(xi::Click(5));
  // An ASSERT, because the lines below index two entries.
  ASSERT_TRUE(e2e::PumpUntil([&] { return Messages(WM_MOUSEWHEEL, m_hwnd).size() >= 2; }));
  auto wheel = Messages(WM_MOUSEWHEEL, m_hwnd);
  // The delta is a signed value in the high word. Without the cast, -120 would read as 65416.
  EXPECT_EQ(static_cast<SHORT>(HIWORD(wheel[0].wParam)), WHEEL_DELTA);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(wheel[1].wParam)), -WHEEL_DELTA);
  EXPECT_EQ(wheel[0].lParam, MAKELPARAM(m_client.left + 10, m_client.top + 10));  // screen coordinates
}

TEST_F(InputE2eTest, LeavingTheWindowPostsMouseLeave) {
  ASSERT_TRUE(xi::MoveMouse(m_client.left + 50, m_client.top + 50));
  // The pointer has to be inside before tracking starts, as TrackMouseEvent reports a leave at
  // once for a window the pointer is not over.
  ASSERT_TRUE(WaitForMessage(WM_MOUSEMOVE, m_hwnd));
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hwnd, 0};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  // The window opens at 200, 150, so this point is outside it.
  ASSERT_TRUE(xi::MoveMouse(5, 5));
  EXPECT_TRUE(WaitForMessage(WM_MOUSELEAVE, m_hwnd));
}

// WM_SETCURSOR's standard cursors become SDL's system cursors.
TEST_F(InputE2eTest, TheCursorAWindowSetsIsShown) {
  On(m_hwnd, [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* pResult) {
    // Only the client area gets the hand. Other hit codes return false and are left unhandled
    // here.
    if (msg != WM_SETCURSOR || LOWORD(lParam) != HTCLIENT) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    *pResult = TRUE;
    return true;
  });
  SDL_Cursor* before = SDL_GetCursor();
  ASSERT_TRUE(xi::MoveMouse(m_client.left + 30, m_client.top + 30));
  ASSERT_TRUE(WaitForMessage(WM_SETCURSOR, m_hwnd));
  SDL_Cursor* hand = SDL_GetCursor();
  EXPECT_NE(hand, before);
  EXPECT_NE(hand, SDL_GetDefaultCursor());
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_NE(SDL_GetCursor(), hand);
}

TEST_F(InputE2eTest, KeysBecomeVirtualKeysAndTheirCharacters) {
  ASSERT_TRUE(xi::Key("a"));
  ASSERT_TRUE(xi::Key("shift+b"));
  ASSERT_TRUE(xi::Key("Return"));
  ASSERT_TRUE(xi::Key("ctrl+c"));
  // Six releases: one for a, two for shift+b, one for Return and two for ctrl+c.
  ASSERT_TRUE(WaitForKeyUps(6));
  // The virtual key is the capital letter with or without Shift, and only the character differs.
  // Shift and Control yield no WM_CHAR of their own, and Ctrl+C yields 0x03, the letter's place in
  // the alphabet.
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, 'A'},       {WM_CHAR, u'a'},  {WM_KEYDOWN, VK_SHIFT},   {WM_KEYDOWN, 'B'}, {WM_CHAR, u'B'},
      {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, u'\r'}, {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'C'}, {WM_CHAR, 0x03}};
  EXPECT_EQ(PressesAndChars(), expected);
}

TEST_F(InputE2eTest, TypedSymbolsArriveAsTheLayoutMakesThem) {
  ASSERT_TRUE(xi::Type("@~"));
  // Four releases, as each symbol is typed with Shift held.
  ASSERT_TRUE(WaitForKeyUps(4));
  std::vector<WPARAM> chars{u'@', u'~'};
  EXPECT_EQ(Params(WM_CHAR), chars);
}

// Text beyond what the test's keyboard can type (an input method's) comes as
// SDL text events: one WM_CHAR per UTF-16 unit.
TEST_F(InputE2eTest, TextEventsBecomeUtf16Units) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  // The event names its window by SDL's id, which is how it finds its way to m_hwnd.
  ev.text.windowID = SDL_GetWindowID(platform::sdl::WindowOf(m_hwnd));
  std::snprintf(ev.text.text, sizeof ev.text.text, "%s", "\xC3\xA9\xE6\x97\xA5\xF0\x9D\x84\x9E");  // é 日 U+1D11E
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
  ASSERT_TRUE(e2e::PumpUntil([&] { return Params(WM_CHAR).size() >= 4; }));
  // The first two characters take one unit each. U+1D11E less 0x10000 is 0xD11E: its upper bits,
  // 0x34, give 0xD834 and its lower ten, 0x11E, give 0xDD1E.
  std::vector<WPARAM> chars{0xE9, 0x65E5, 0xD834, 0xDD1E};
  EXPECT_EQ(Params(WM_CHAR), chars);
}

TEST_F(InputE2eTest, AHeldKeyRepeats) {
  ASSERT_TRUE(xi::KeyDown("x"));
  // The result is kept and asserted only after the key is let go. An ASSERT here would return with
  // the key still held down on the X server.
  bool repeated = e2e::PumpUntil([&] { return Params(WM_KEYDOWN).size() >= 2; });
  ASSERT_TRUE(xi::KeyUp("x"));
  ASSERT_TRUE(repeated);
  auto downs = Messages(WM_KEYDOWN, m_hwnd);
  EXPECT_EQ(downs[0].wParam, WPARAM{'X'});
  EXPECT_EQ(downs[1].wParam, WPARAM{'X'});
  // Bit 30 is clear on the first press, when the key was up before, and set on a repeat, which is
  // what tells the two apart.
  EXPECT_EQ(downs[0].lParam & (1 << 30), 0);  // the previous key state
  EXPECT_NE(downs[1].lParam & (1 << 30), 0);
  EXPECT_TRUE(WaitForMessage(WM_KEYUP, m_hwnd));
}

}  // namespace
}  // namespace kiv::test
