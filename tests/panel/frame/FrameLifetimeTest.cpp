#include <gtest/gtest.h>

#include "platform/Win.h"
#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;

// The host has let the frame go and only a running player holds it: the
// frame must outlive the message in which the player lets it go, and leave
// the window as it found it. Under AddressSanitizer a frame freed inside its
// own procedure shows as a use after free.
class FrameLifetime : public FrameServicesTest {
 protected:
  void StartAndLetGo(UINT nDuration) {
    const PanelPtr pTarget = AddPanel("target", {0, 0, 10, 10});
    UINT nAnimationId = 0;
    ASSERT_EQ(m_pFrame->StartAnimation(MakeScenario(m_Calls, "a", nDuration), pTarget.get(), &nAnimationId), S_OK);
    m_wpFrame = m_pFrame;
    m_pFrame.reset();
    ASSERT_FALSE(m_wpFrame.expired());
  }
  void ExpectWindowGivenBack() const {
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)), &DefWindowProcW);
  }

  std::weak_ptr<IKivUIWindowFramePanel> m_wpFrame;
};

TEST_F(FrameLifetime, APlayerEndingInATimerMessageFreesTheFrameAfterTheMessage) {
  StartAndLetGo(80);
  Advance(40);
  EXPECT_FALSE(m_wpFrame.expired());
  Advance(40);
  EXPECT_EQ(Describe(*m_Calls).back(), "a:Update:100");
  EXPECT_TRUE(m_wpFrame.expired());
  ExpectWindowGivenBack();
  Advance(40);  // no timer of the freed frame is left to reach it
  InvalidateRect(m_hWnd, nullptr, FALSE);
  UpdateWindow(m_hWnd);
}

TEST_F(FrameLifetime, DestroyingTheWindowFreesAFrameHeldOnlyByItsPlayer) {
  StartAndLetGo(100000);
  EXPECT_TRUE(DestroyWindow(m_hWnd));
  m_hWnd = nullptr;
  EXPECT_TRUE(m_wpFrame.expired());
}

TEST_F(FrameLifetime, DetachingByAWeakHolderFreesTheFrameOnlyAfterSetWindowReturns) {
  StartAndLetGo(100000);
  // A caller reaching the frame without owning it, as a handler would.
  IKivUIWindowFramePanel* pFrame = m_wpFrame.lock().get();
  EXPECT_EQ(pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_TRUE(m_wpFrame.expired());
  ExpectWindowGivenBack();
}

}  // namespace
