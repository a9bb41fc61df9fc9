#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;
namespace hl = kiv::platform::headless;

class FrameToolTip : public FrameServicesTest {
 protected:
  void SetUp() override {
    FrameServicesTest::SetUp();
    m_pButton = std::make_shared<CTipControl>(m_pSystemObject, u"Open a file");
    const RECT rc = {50, 50, 150, 100};
    m_pButton->SetRect(&rc);
    m_pFrame->Add(m_pButton);
    AddPanel("plain", {200, 50, 300, 100});
  }
  // Moves the cursor to a client point of the host window.
  POINT MoveTo(int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(m_hWnd, &pt);
    hl::MouseMove(pt.x, pt.y);
    Pump();
    return pt;
  }
  bool TipShown() {
    const HWND hTip = FindToolTipWindow();
    return hTip && IsWindowVisible(hTip);
  }
  POINT TipOrigin() {
    RECT rc = {};
    GetWindowRect(FindToolTipWindow(), &rc);
    return POINT{rc.left, rc.top};
  }
  std::u16string TipText() {
    WCHAR text[80] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hWnd;
    ti.lpszText = text;
    SendMessageW(FindToolTipWindow(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
    return text;
  }

  std::shared_ptr<CTipControl> m_pButton;
};

// The tip shows 500 ms after the hover reached the control, with the text
// read then, 24 pixels below the cursor; moving within the control neither
// restarts the delay nor moves the tip.
TEST_F(FrameToolTip, ShownAfterTheDelayBelowTheCursorAndKeptWhileOverTheControl) {
  MoveTo(60, 60);
  EXPECT_EQ(m_pButton->m_nTextReads, 1);
  Advance(300);
  const POINT ptCursor = MoveTo(70, 65);
  Advance(199);
  EXPECT_FALSE(TipShown());
  Advance(1);
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TipOrigin(), (POINT{ptCursor.x, ptCursor.y + 24}));
  EXPECT_EQ(TipText(), u"Open a file");
  MoveTo(100, 90);
  Advance(1000);
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(TipOrigin(), (POINT{ptCursor.x, ptCursor.y + 24}));
  EXPECT_EQ(m_pButton->m_nTextReads, 1);
}

// A panel with a tip inside another: the tip shown stays, with its text
// and place, while its panel stays under the cursor, however the cursor
// moves inside; an inner panel without a text of its own (a check box's
// mark) leaves the tip to the panel around it.
struct NestedCase {
  const char* name;
  const char16_t* innerTip;
  POINT rest;                // where the cursor rests until the tip shows
  std::vector<POINT> moves;  // then, each followed by a shorter rest
  const char16_t* tip;       // the tip shown throughout
};

TEST_F(FrameToolTip, NestedPanelsKeepTheTipShownWhileItsPanelIsUnderTheCursor) {
  // The outer panel at (50, 150, 250, 250), the inner at (70, 170, 170, 230).
  const NestedCase cases[] = {
      {"inner with a tip, entered straight", u"Inner", {80, 180}, {{81, 180}, {120, 200}, {160, 225}}, u"Inner"},
      {"inner with a tip, entered from the outer", u"Inner", {60, 160}, {{80, 180}, {120, 200}}, u"Outer"},
      {"inner without a tip, entered straight", u"", {80, 180}, {{81, 180}, {120, 200}, {160, 225}}, u"Outer"},
      {"inner without a tip, entered from the outer", u"", {60, 160}, {{80, 180}, {81, 180}, {60, 240}}, u"Outer"},
  };
  for (const NestedCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto pOuter = std::make_shared<CTipControl>(m_pSystemObject, u"Outer");
    auto pInner = std::make_shared<CTipControl>(m_pSystemObject, c.innerTip);
    const RECT rcOuter = {50, 150, 250, 250}, rcInner = {20, 20, 120, 80};
    pOuter->SetRect(&rcOuter);
    pInner->SetRect(&rcInner);
    pOuter->Add(pInner);
    m_pFrame->Add(pOuter);
    const std::shared_ptr<CTipControl>& pOwner = std::u16string(c.tip) == u"Inner" ? pInner : pOuter;

    MoveTo(10, 10);
    const POINT ptRest = MoveTo(c.rest.x, c.rest.y);
    Advance(500);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipText(), c.tip);
    for (const POINT& pt : c.moves) {
      MoveTo(pt.x, pt.y);
      Advance(300);
      EXPECT_TRUE(TipShown()) << "after the move to " << pt.x << "," << pt.y;
    }
    Advance(1000);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), c.tip);
    EXPECT_EQ(TipOrigin(), (POINT{ptRest.x, ptRest.y + 24}));
    EXPECT_EQ(pOwner->m_nTextReads, 1);

    MoveTo(10, 10);
    m_pFrame->Remove(pOuter.get());
  }
}

// Moving off every panel with a tip hides it; coming back shows it again
// after a new delay, in the one tooltip window the frame keeps.
TEST_F(FrameToolTip, HiddenWhenTheCursorLeavesTheControlAndShownAgainOnReturn) {
  MoveTo(60, 60);
  Advance(500);
  ASSERT_TRUE(TipShown());
  const HWND hTip = FindToolTipWindow();
  MoveTo(250, 60);
  EXPECT_FALSE(TipShown());
  m_pButton->m_sTip = u"Save";
  MoveTo(60, 60);
  Advance(499);
  EXPECT_FALSE(TipShown());
  Advance(1);
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(FindToolTipWindow(), hTip);
  EXPECT_EQ(TipText(), u"Save");
}

// Before the delay is over, leaving cancels the pending tip.
TEST_F(FrameToolTip, LeavingBeforeTheDelayCancelsThePendingTip) {
  MoveTo(60, 60);
  Advance(200);
  MoveTo(250, 60);
  Advance(1000);
  EXPECT_FALSE(TipShown());
}

// A frame attached to another window leaves the old window's tooltip
// behind: the old tooltip window is destroyed and the next tip gets a new one.
TEST_F(FrameToolTip, AttachingToAnotherWindowStartsAFreshTooltip) {
  MoveTo(60, 60);
  Advance(500);
  const HWND hOldTip = FindToolTipWindow();
  ASSERT_TRUE(TipShown());
  const HWND hOldHost = m_hWnd;
  m_hWnd = CreateWindowExW(0, u"KivFrameServicesHost", u"second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 400,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(m_hWnd, nullptr);
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  EXPECT_FALSE(IsWindow(hOldTip));
  DestroyWindow(hOldHost);
  MoveTo(300, 300);
  MoveTo(60, 60);
  Advance(500);
  ASSERT_TRUE(TipShown());
  EXPECT_NE(FindToolTipWindow(), hOldTip);
}

TEST_F(FrameToolTip, ShowingAndHidingNeedAWindow) {
  auto* pFrame = dynamic_cast<CKivUIWindowFramePanel*>(m_pFrame.get());
  ASSERT_NE(pFrame, nullptr);
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  CLogCapture capture;
  EXPECT_EQ(pFrame->ShowToolTip(), KIV_E_INVALID_STATE);
  EXPECT_EQ(pFrame->HideToolTip(), KIV_E_INVALID_STATE);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0],
            (SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::ShowToolTip", "m_hWnd is null."}));
  EXPECT_EQ(records[1].sMessage, "m_hWnd is null.");
}

// F5 drops the frame for a new one on the same window: a tip shown then must
// not stay on the screen. Detaching hides it and keeps the tooltip window
// for the frame's return; releasing the frame destroys the window as well.
TEST_F(FrameToolTip, DetachingTheFrameHidesItsTip) {
  MoveTo(60, 60);
  Advance(500);
  const HWND hTip = FindToolTipWindow();
  ASSERT_TRUE(TipShown());
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_TRUE(IsWindow(hTip));
  EXPECT_FALSE(IsWindowVisible(hTip));
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  EXPECT_EQ(FindToolTipWindow(), hTip);
  MoveTo(250, 60);
  MoveTo(60, 60);
  Advance(500);
  EXPECT_TRUE(TipShown());
}

TEST_F(FrameToolTip, ReleasingTheFrameTakesItsTipAway) {
  MoveTo(60, 60);
  Advance(500);
  const HWND hTip = FindToolTipWindow();
  ASSERT_TRUE(TipShown());
  m_pFrame->Remove(m_pButton.get());
  m_pButton.reset();
  const std::weak_ptr<IKivUIWindowFramePanel> pGone = m_pFrame;
  m_pFrame.reset();
  ASSERT_TRUE(pGone.expired());
  EXPECT_FALSE(IsWindow(hTip));
}

}  // namespace
