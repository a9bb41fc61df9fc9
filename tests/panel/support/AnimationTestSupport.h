#pragma once
// What the animation tests share: a window frame stand-in that runs players
// the way a frame's animation step does (step, read the progress, complete
// with AnimationCompleted), the recording animation, and a virtual clock
// installed for the life of a fixture.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "panel/IKivUIPanelAnimation.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/animation/KivUIPanelAnimationPlayer.h"
#include "platform/sys/Clock.h"
#include "tests/panel/support/PanelTestSupport.h"
#include "tests/panel/support/RecordingAnimation.h"
#include "tests/panel/support/ServicelessFrame.h"

namespace kiv::test {

// A frame over a plain inner panel. StartAnimation sets up and starts a real
// player; Step updates every player, and completes the ones whose position
// has reached their duration: it stops and drops them and raises
// AnimationCompleted down the tree. It has no other services.
class CFakeWindowFrame : public CServicelessFrame {
 public:
  using CServicelessFrame::CServicelessFrame;

  const char* GetClassName() override { return "CFakeWindowFrame"; }
  HRESULT StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario, IKivUIPanel* pDefaultTarget,
                         UINT* pnAnimationId) override;
  HRESULT StopAnimation(UINT nAnimationId) override;

  // One tick of the frame's animation timer.
  void Step();
  // Drops every player, breaking the cycle between them and this frame.
  void DropPlayers() { m_Players.clear(); }
  size_t PlayerCount() const { return m_Players.size(); }

 private:
  std::map<UINT, std::shared_ptr<CKivUIPanelAnimationPlayer>> m_Players;
  UINT m_nNextAnimationId = 1;
};

// A frame of the given size with the system object's own panel factory.
std::shared_ptr<CFakeWindowFrame> MakeFakeFrame(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                                RECT rc = {0, 0, 200, 100});

// Installs a virtual clock for the test and restores the real one after it.
class CVirtualClockTest : public ::testing::Test {
 protected:
  void SetUp() override { kiv::platform::SetClock(&m_Clock); }
  void TearDown() override { kiv::platform::SetClock(nullptr); }
  kiv::platform::CVirtualClock m_Clock{1000};
};

}  // namespace kiv::test
