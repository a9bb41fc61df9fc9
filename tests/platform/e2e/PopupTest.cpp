// Owned popups and tooltips are windows of their own on the screen, at
// their screen coordinates, and never take the keyboard from the active
// window.

#include <SDL.h>

#include "platform/backend/Sdl.h"
#include "platform/controls/CommCtrl.h"
#include "tests/e2e_support/ScreenCheck.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

// The owner is open and has the X focus before each test body starts, so a test can show that a
// new window does not take the keyboard away.
class PopupE2eTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    // A fatal assertion in the base class returns only from its own SetUp, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    m_owner = Open(u"kiv-e2e-owner", RECT{100, 100, 500, 400});
    ASSERT_TRUE(m_owner);
    m_ownerX = XWindowNamed("kiv-e2e-owner");
    ASSERT_NE(m_ownerX, 0u);
    ASSERT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == m_ownerX; }));
    // Opening the owner may itself record activation messages, and the check below expects none at
    // all.
    ClearMessages();
  }

  // The owner kept the keyboard and stayed active, with no activation
  // message on the way.
  void ExpectOwnerKeepsTheKeyboard() {
    // The X server's focus is checked apart from the program's own active and focus windows, since
    // the two could disagree.
    EXPECT_EQ(xi::FocusedWindow(), m_ownerX);
    EXPECT_EQ(GetActiveWindow(), m_owner);
    EXPECT_EQ(GetFocus(), m_owner);
    EXPECT_TRUE(Messages(WM_ACTIVATEAPP).empty());
    EXPECT_TRUE(Messages(WM_ACTIVATE).empty());
    // The key is struck last, and its arrival at the owner shows that typing really ends up there.
    ASSERT_TRUE(xi::Key("k"));
    EXPECT_TRUE(WaitForMessage(WM_KEYDOWN, m_owner, [](const Received& r) { return r.wParam == 'K'; }));
  }

  HWND m_owner = nullptr;
  unsigned long m_ownerX = 0;
};

TEST_F(PopupE2eTest, AnOwnedPopupShowsAtItsScreenPoint) {
  HWND popup = Open(u"kiv-e2e-popup", RECT{700, 450, 820, 530}, WS_POPUP, 0, m_owner, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(popup);
  PaintWith(popup, SolidFill(RGB(255, 0, 255)));
  EXPECT_TRUE(SDL_GetWindowFlags(platform::sdl::WindowOf(popup)) & SDL_WINDOW_POPUP_MENU);
  e2e::XwdImage shot;
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) {
        // The far edges are exclusive, so (819, 529) is the popup's last pixel. The four probes
        // lie just outside the left, top, right and bottom edges and would be magenta if the popup
        // were shifted or too large.
        return Mismatches(img, RECT{700, 450, 820, 530}, 0xFF00FFu) == 0 && img.At(699, 450) != 0xFF00FFu &&
               img.At(700, 449) != 0xFF00FFu && img.At(820, 529) != 0xFF00FFu && img.At(819, 530) != 0xFF00FFu;
      },
      &shot));
  ExpectOwnerKeepsTheKeyboard();
}

TEST_F(PopupE2eTest, ATooltipShowsWhereItTracksAndClicksPassThroughIt) {
  HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_owner, nullptr, nullptr, nullptr);
  ASSERT_TRUE(tip);
  std::u16string text = u"kiv tip";
  TOOLINFOW ti{};
  ti.cbSize = 48;
  // With TTF_ABSOLUTE the tip appears exactly at the tracked point, without being adjusted to its
  // tool. This is why the test can expect 250 and 260 below.
  ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = m_owner;
  ti.lpszText = text.data();
  ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  // The point lies within the owner, which spans (100, 100) to (500, 400), so a click that passes
  // through the tip lands on the owner.
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(250, 260));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  ASSERT_NE(platform::sdl::WindowOf(tip), nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(platform::sdl::WindowOf(tip)) & SDL_WINDOW_TOOLTIP);
  RECT rc;
  GetWindowRect(tip, &rc);
  EXPECT_EQ(rc.left, 250);
  EXPECT_EQ(rc.top, 260);
  COLORREF bk = GetSysColor(COLOR_INFOBK);
  e2e::XwdImage shot;
  // The probe is one pixel in from the left edge and, as bottom is exclusive, one pixel in from
  // the lower edge. It shows the tip's background.
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) { return img.At(rc.left + 1, rc.bottom - 2) == Xrgb(bk); }, &shot));
  // The tip answers HTTRANSPARENT: a click on it is the owner's.
  ASSERT_TRUE(xi::MoveMouse(rc.left + 3, rc.top + 3));
  ASSERT_TRUE(xi::Click(1));
  // The mouse message carries client coordinates, so the clicked screen point (253, 263) is
  // converted before it is compared.
  POINT inOwner{rc.left + 3, rc.top + 3};
  ScreenToClient(m_owner, &inOwner);
  EXPECT_TRUE(WaitForMessage(WM_LBUTTONDOWN, m_owner,
                             [&](const Received& r) { return r.lParam == MAKELPARAM(inOwner.x, inOwner.y); }));
  EXPECT_TRUE(Messages(WM_LBUTTONDOWN, tip).empty());
  ExpectOwnerKeepsTheKeyboard();
}

// Without a window manager SDL focuses every window it maps; showing a
// framed window without activation must not make it the active one.
TEST_F(PopupE2eTest, AWindowShownWithoutActivationLeavesTheKeyboard) {
  // Unlike the popup above, this window has a frame and no owner, so only SW_SHOWNOACTIVATE asks
  // for it to stay inactive.
  HWND other = Open(u"kiv-e2e-other", RECT{600, 100, 900, 300}, WS_OVERLAPPEDWINDOW, 0, nullptr, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(other);
  PaintWith(other, SolidFill(RGB(0, 255, 255)));
  RECT client = ClientOnScreen(other);
  e2e::XwdImage shot;
  EXPECT_TRUE(
      e2e::WaitForScreen([&](const e2e::XwdImage& img) { return Mismatches(img, client, 0x00FFFFu) == 0; }, &shot));
  ExpectOwnerKeepsTheKeyboard();
}

}  // namespace
}  // namespace kiv::test
