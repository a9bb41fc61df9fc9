// Mouse routing: the hit-test order, delivery from the panel under the
// cursor up its parents until handled, the hover and mouse-over panels, the
// mouse capture, buttons and the wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
using Lines = std::vector<std::string>;

// p (10,10)-(210,210) holds a and b; b holds b1 and the overlapped o2; o is
// an overlapped child of the frame, later in depth-first order than o2.
class FrameMouseRouting : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    m_pP = AddProbe(m_pFramePanel, "p", {10, 10, 210, 210});
    m_pA = AddProbe(m_pP, "a", {10, 10, 60, 60});           // frame (20,20)-(70,70)
    m_pB = AddProbe(m_pP, "b", {100, 10, 190, 100});        // frame (110,20)-(200,110)
    m_pB1 = AddProbe(m_pB, "b1", {10, 10, 40, 40});         // frame (120,30)-(150,60)
    m_pO2 = AddProbe(m_pB, "o2", {60, 80, 90, 110}, true);  // frame (170,100)-(200,130)
    m_pO = AddProbe(m_pFramePanel, "o", {180, 50, 260, 130}, true);
    Attach();
  }
  std::string NameOf(IKivUIPanel* pPanel) {
    if (!pPanel) return "none";
    if (pPanel == m_pFramePanel.get()) return "frame";
    return m_pRoot->GetPanelName(pPanel->GetPanelId());
  }
  Lines Take() {
    Lines lines = *m_Journal;
    m_Journal->clear();
    return lines;
  }
  LPARAM ScreenLParam(int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(m_hWnd, &pt);
    return MAKELPARAM(pt.x, pt.y);
  }

  ProbePtr m_pP, m_pA, m_pB, m_pB1, m_pO2, m_pO;
};

TEST_F(FrameMouseRouting, HitTestTriesOverlappedPanelsFirstTheLaterOnTop) {
  const struct {
    POINT pt;
    const char* psPanel;
  } cases[] = {
      {{30, 30}, "a"},       {{130, 40}, "b1"}, {{115, 90}, "b"},
      {{15, 15}, "p"},       {{190, 60}, "o"},   // over b: the overlapped panel first
      {{175, 105}, "o2"},    {{190, 120}, "o"},  // o2 and o overlap: o is later
      {{300, 230}, "frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psPanel);
    int nSurfaceType = SURFACETYPE_NONE;
    PanelPtr pHit;
    ASSERT_EQ(m_pFrame->HitTest(&c.pt, &nSurfaceType, &pHit), S_OK);
    EXPECT_EQ(NameOf(pHit.get()), c.psPanel);
    EXPECT_EQ(nSurfaceType, SURFACETYPE_SURFACE);
  }
}

TEST_F(FrameMouseRouting, AMoveWalksUpUntilHandledAndTheInnermostReceiverHovers) {
  m_pB->m_Handles = {"move"};
  EXPECT_EQ(SendMouse(WM_MOUSEMOVE, 130, 40), 0);
  EXPECT_FALSE(SpySaw(WM_MOUSEMOVE));  // handled: consumed
  EXPECT_EQ(Take(), (Lines{"b1:enter", "b1:move(10,10)", "b:move(20,20)", "b1:over", "b:over", "p:over"}));
  EXPECT_EQ(m_pFrame->HoverPanel(), m_pB1);
  EXPECT_TRUE(m_pFrame->IsTrackingMouse());

  // Over to a, which nobody handles: the message goes on to the window.
  SendMouse(WM_MOUSEMOVE, 30, 30);
  EXPECT_TRUE(SpySaw(WM_MOUSEMOVE));
  EXPECT_EQ(Take(), (Lines{"b1:leave", "a:enter", "a:move(10,10)", "p:move(20,20)", "b1:out", "b:out", "a:over"}));
  EXPECT_EQ(m_pFrame->MouseOverPanels(), (std::vector<IKivUIPanel*>{m_pP.get(), m_pA.get()}));

  // Within a: nothing enters, leaves, comes over or goes out.
  SendMouse(WM_MOUSEMOVE, 31, 30);
  EXPECT_EQ(Take(), (Lines{"a:move(11,10)", "p:move(21,20)"}));
}

TEST_F(FrameMouseRouting, AMoveOverTheBackgroundClearsTheHoverQuietly) {
  SendMouse(WM_MOUSEMOVE, 30, 30);
  Take();
  CLogCapture capture;
  SendMouse(WM_MOUSEMOVE, 300, 230);
  EXPECT_EQ(Take(), (Lines{"a:leave", "a:out", "p:out"}));
  EXPECT_EQ(m_pFrame->HoverPanel(), nullptr);
  EXPECT_TRUE(capture.ErrorRecords().empty());
}

TEST_F(FrameMouseRouting, APressStopsAtTheFirstOverlappedPanelAReleaseAndTheWheelGoOn) {
  // (175,105) is (5,5) in o2, (65,85) in b and (165,95) in p.
  const struct {
    const char* psName;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    Lines expected;
  } cases[] = {
      {"left down", WM_LBUTTONDOWN, 0, MAKELPARAM(175, 105), {"o2:down1(5,5)"}},
      {"middle down", WM_MBUTTONDOWN, 0, MAKELPARAM(175, 105), {"o2:down2(5,5)"}},
      {"right up", WM_RBUTTONUP, 0, MAKELPARAM(175, 105), {"o2:up3(5,5)", "b:up3(65,85)", "p:up3(165,95)"}},
      {"wheel",
       WM_MOUSEWHEEL,
       MAKEWPARAM(0, static_cast<WORD>(-120)),
       ScreenLParam(175, 105),
       {"o2:wheel-120(5,5)", "b:wheel-120(65,85)", "p:wheel-120(165,95)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psName);
    SetFocus(nullptr);
    SpyMessages().clear();
    Send(c.uMsg, c.wParam, c.lParam);
    EXPECT_EQ(Take(), c.expected);
    EXPECT_TRUE(SpySaw(c.uMsg));  // nobody handled it
    if (c.uMsg == WM_LBUTTONDOWN || c.uMsg == WM_MBUTTONDOWN) {
      EXPECT_EQ(GetFocus(), m_hWnd);
    }
  }
  // A handled press is consumed; buttons leave the hover as it was.
  m_pO2->m_Handles = {"down"};
  SpyMessages().clear();
  SendMouse(WM_LBUTTONDOWN, 175, 105);
  EXPECT_FALSE(SpySaw(WM_LBUTTONDOWN));
  EXPECT_EQ(Take(), (Lines{"o2:down1(5,5)"}));
  EXPECT_EQ(m_pFrame->HoverPanel(), nullptr);
}

TEST_F(FrameMouseRouting, CaptureChecksComeInOrder) {
  CLogCapture capture;
  EXPECT_EQ(m_pFrame->ReleaseMouseCapture(), KIV_E_INVALID_STATE);
  EXPECT_EQ(m_pFrame->SetMouseCapture(nullptr), E_POINTER);
  ASSERT_EQ(m_pFrame->SetMouseCapture(m_pA), S_OK);
  EXPECT_EQ(GetCapture(), m_hWnd);
  EXPECT_EQ(m_pFrame->SetMouseCapture(m_pB), KIV_E_INVALID_STATE);
  m_pFrame->SetWindow(nullptr, false, false);  // the capture outlives the window
  EXPECT_EQ(m_pFrame->ReleaseMouseCapture(), KIV_E_INVALID_STATE);
  Lines messages;
  for (const auto& record : Records(capture)) messages.push_back(record.sMessage);
  EXPECT_EQ(messages, (Lines{"m_pMouseCapturePanel is null.", "pPanel is null.", "m_pMouseCapturePanel is not null.",
                             "m_hWnd is null."}));
}

TEST_F(FrameMouseRouting, TheCapturePanelAloneHearsTheMouseAndItsOwnHitTestDecidesTheHover) {
  SendMouse(WM_MOUSEMOVE, 30, 30);
  ASSERT_EQ(m_pFrame->SetMouseCapture(m_pA), S_OK);
  Take();
  SpyMessages().clear();
  m_pA->m_Handles = {"move"};
  // Over b1, outside a: a loses the hover, the over and out notifications
  // still follow the panels under the cursor.
  SendMouse(WM_MOUSEMOVE, 130, 40);
  EXPECT_FALSE(SpySaw(WM_MOUSEMOVE));
  EXPECT_EQ(Take(), (Lines{"a:leave", "a:move(110,20)", "a:out", "b1:over", "b:over"}));
  EXPECT_EQ(m_pFrame->HoverPanel(), nullptr);
  SendMouse(WM_LBUTTONUP, 130, 40);
  EXPECT_EQ(Take(), (Lines{"a:up1(110,20)"}));
  // Back over a: it hovers again.
  SendMouse(WM_MOUSEMOVE, 25, 25);
  EXPECT_EQ(Take(), (Lines{"a:enter", "a:move(5,5)", "b1:out", "b:out", "a:over"}));
  ASSERT_EQ(m_pFrame->ReleaseMouseCapture(), S_OK);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FrameMouseRouting, LeavingTheWindowEndsHoverAndMouseOver) {
  SendMouse(WM_MOUSEMOVE, 130, 40);
  Take();
  SpyMessages().clear();
  Send(WM_MOUSELEAVE);
  EXPECT_FALSE(SpySaw(WM_MOUSELEAVE));
  EXPECT_EQ(Take(), (Lines{"b1:leave", "b1:out", "b:out", "p:out"}));
  EXPECT_FALSE(m_pFrame->IsTrackingMouse());
  // No leave notification is pending any more: the next one goes on.
  Send(WM_MOUSELEAVE);
  EXPECT_TRUE(SpySaw(WM_MOUSELEAVE));
  EXPECT_TRUE(Take().empty());
}

TEST_F(FrameMouseRouting, RealPointerInputReachesThePanelsAndTheLeaveArrives) {
  POINT pt = {130, 40};
  ClientToScreen(m_hWnd, &pt);
  hl::MouseMove(pt.x, pt.y);
  hl::PumpMessages();
  EXPECT_EQ(m_pFrame->HoverPanel(), m_pB1);
  hl::Click(pt.x, pt.y);
  hl::PumpMessages();
  hl::MouseMove(1000, 1000);  // off the window: one pump delivers the leave it posts
  hl::PumpMessages();
  const Lines lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "b1:down1(10,10)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "b1:up1(10,10)"), lines.end());
  EXPECT_EQ(lines.back(), "p:out");
  EXPECT_EQ(m_pFrame->HoverPanel(), nullptr);
}

}  // namespace
}  // namespace kiv::test
