// A definition of a button, a label and an animation panel in a real
// window: the real pointer's hover fades the button to its hot image on the
// screen, and a real click raises Command.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/animation/KivUIAnimationPanel.h"
#include "panel/IKivUIEventCallback.h"
#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Win.h"
#include "tests/controls/e2e/FrameHostE2e.h"
#include "tests/controls/support/ControlTestSupport.h"
#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {
namespace {

// Opaque colours with the same red and with green and blue swapped. A half-finished fade lies near
// 0xFF20A0A0, well away from both ends, so a near match tells the start from the end.
constexpr DWORD kNormal = 0xFF2060E0u;
constexpr DWORD kHot = 0xFF20E060u;

// Counts instead of setting a flag, so that a click raising Command twice is caught. Other events
// are let through uncounted.
class CCommandCounter final : public IKivUIEventCallback {
 public:
  HRESULT OnUIEvent(CPanelEvent* pEvent) override {
    if (pEvent->m_nId == PANEL_EVENT_COMMAND) ++m_nCommands;
    return S_OK;
  }
  int m_nCommands = 0;
};

CStringW DefinitionPath() {
  // Cuts the compiled source path at its last "/controls/e2e/", which leaves the tests directory,
  // and appends the fixture's path. The test therefore has to stay in that directory and run where
  // the sources can be read.
  std::string sPath = __FILE__;
  sPath = sPath.substr(0, sPath.rfind("/controls/e2e/")) + "/loader/fixtures/controls/controls.xml";
  return CStringW(sPath.c_str());
}

RECT ClientOnScreen(HWND hWnd) {
  RECT rc{};
  GetClientRect(hWnd, &rc);
  // The client rectangle starts at 0,0, so shifting it by the client origin on the screen gives
  // screen coordinates.
  POINT ptOrigin = {0, 0};
  ClientToScreen(hWnd, &ptOrigin);
  OffsetRect(&rc, ptOrigin.x, ptOrigin.y);
  return rc;
}

class ControlsE2e : public FrameHostE2e {
 protected:
  ControlsE2e() : FrameHostE2e(u"KivControlsE2eHost") {}
  void SetUp() override {
    FrameHostE2e::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this check the
    // load would run with no panel system.
    if (HasFatalFailure()) return;
    LoadFrame(DefinitionPath());
  }
  // The images and the scenario the definition names, which its resource
  // section does not hold.
  void AddResources() {
    std::shared_ptr<IKivUIPanelSystemObject> pFrameSystem;
    // The resources go to the frame's own system object, asked of the frame, and not to the
    // fixture's m_pSystemObject.
    ASSERT_EQ(m_pFrame->GetSystemObject(&pFrameSystem), S_OK);
    AddSolidFrameImage(pFrameSystem, "e2e.normal", kNormal);
    AddSolidFrameImage(pFrameSystem, "e2e.hot", kHot);
    AddSolidFrameImage(pFrameSystem, "e2e.down", 0xFFE02020u);
    AddSolidFrameImage(pFrameSystem, "e2e.disable", 0xFF808080u);
    std::shared_ptr<IKivUIPanelAnimation> pFade;
    std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
    std::shared_ptr<IKivUIPanelAnimationManager> pManager;
    ASSERT_EQ(pFrameSystem->CreateAnimation("FadeInOutAnimation", &pFade), S_OK);
    ASSERT_EQ(pFrameSystem->CreateAnimationScenario(&pScenario), S_OK);
    // The scenario is given its fade first and then added under "pulse", the name by which the
    // definition asks for it.
    ASSERT_EQ(pScenario->Register(pFade, 0, 0, 500, 0), S_OK);
    ASSERT_EQ(pFrameSystem->GetAnimationManager(&pManager), S_OK);
    ASSERT_EQ(pManager->Add("pulse", pScenario), S_OK);
  }
  // The screen pixel at a client point of the window.
  static bool ScreenShows(const e2e::XwdImage& shot, const RECT& rcScreen, POINT pt, DWORD nColor) {
    const int x = rcScreen.left + pt.x, y = rcScreen.top + pt.y;
    // The bounds are tested before At reads the pixel, so a window partly off the screen gives
    // false. The top byte is forced to 0xFF because the expected colours are opaque and the
    // captured one need not carry alpha.
    return x >= 0 && y >= 0 && x < shot.nWidth && y < shot.nHeight && IsNearColor(shot.At(x, y) | 0xFF000000u, nColor);
  }
};

TEST_F(ControlsE2e, HoveringFadesTheButtonAndAClickRaisesCommand) {
  AddResources();
  PanelPtr pButton, pLabel, pAnimated;
  ASSERT_EQ(m_pFrame->FindUIPanel("ok", &pButton), S_OK);
  ASSERT_EQ(m_pFrame->FindUIPanel("caption", &pLabel), S_OK);
  ASSERT_EQ(m_pFrame->FindUIPanel("pulse", &pAnimated), S_OK);
  EXPECT_STREQ(pButton->GetClassName(), "CKivUIButton");
  EXPECT_STREQ(pLabel->GetClassName(), "CKivUILabel");
  auto pCounter = std::make_shared<CCommandCounter>();
  pButton->RegisterEventCallback(pCounter);

  const HWND hWnd = CreateWindowExW(0, u"KivControlsE2eHost", u"kiv-e2e-controls", WS_OVERLAPPEDWINDOW, 10, 10, 120, 80,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hWnd);
  // Parks the pointer outside the window, which is created at 10,10. A pointer already over the
  // button would start the fade before the normal image could be seen.
  ASSERT_TRUE(e2e::xinput::MoveMouse(1, 1));
  ASSERT_EQ(m_pFrame->SetWindow(hWnd, true, true), S_OK);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  // AddResources ran before the window was attached, so the scenario is there for the panel; a
  // non-zero id shows that the panel has an animation.
  EXPECT_NE(dynamic_cast<CKivUIAnimationPanel*>(pAnimated.get())->GetAnimationId(), 0u);

  // Read only after the window is attached and shown, since every later screen position is counted
  // from it.
  const RECT rcScreen = ClientOnScreen(hWnd);
  const POINT ptButton = {60, 40};  // inside the button, clear of its caption
  e2e::XwdImage shot;
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) { return ScreenShows(img, rcScreen, ptButton, kNormal); }, &shot))
      << "before the hover";

  // Still on the button, but 40 pixels to the right of the sampled point. The wait ends when the
  // fade has come close to the hot colour there.
  ASSERT_TRUE(e2e::xinput::MoveMouse(rcScreen.left + 100, rcScreen.top + 50));
  EXPECT_TRUE(
      e2e::WaitForScreen([&](const e2e::XwdImage& img) { return ScreenShows(img, rcScreen, ptButton, kHot); }, &shot))
      << "after the hover";

  // Clicks where the hover left the pointer.
  ASSERT_TRUE(e2e::xinput::Click(1));
  EXPECT_TRUE(e2e::PumpUntil([&] { return pCounter->m_nCommands > 0; }));
  // The wait ends at the first Command; this then refuses a second one raised in the same round.
  EXPECT_EQ(pCounter->m_nCommands, 1);
}

}  // namespace
}  // namespace kiv::test
