#pragma once
// An animation that records what a player asks of it, for the tests of the
// player, the scenario and the window frame's animation service.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panel/IKivUIPanelAnimation.h"
#include "platform/base/Errors.h"

namespace kiv::test {

using Kiv::UX::UI::Panel::IKivUIPanel;
using Kiv::UX::UI::Panel::IKivUIPanelAnimation;

// One call the player made on a recording animation.
struct SAnimationCall {
  std::string sName;     // the animation's name, shared by its clones
  std::string sCall;     // "Setup" or "Update"
  double dValue = 0;     // the percentage of an Update
  IKivUIPanel* pTarget;  // the target of a Setup
};
using CallLog = std::shared_ptr<std::vector<SAnimationCall>>;
inline CallLog MakeCallLog() { return std::make_shared<std::vector<SAnimationCall>>(); }

// Records Setup and Update; Setup fails with E_POINTER without a target.
// Update fails with m_hrUpdate once m_nUpdatesBeforeFailure calls have
// succeeded. Clones record into the same log and count on from the
// original's count.
class CRecordingAnimation final : public IKivUIPanelAnimation {
 public:
  CRecordingAnimation(CallLog log, std::string sName) : m_Log(std::move(log)), m_sName(std::move(sName)) {}
  CRecordingAnimation(const CRecordingAnimation&) = default;

  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override;
  HRESULT Update(double dPercent) override;
  HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;

  HRESULT m_hrUpdate = S_OK;
  int m_nUpdatesBeforeFailure = 0;
  std::function<void(double)> m_OnUpdate;  // extra work inside Update

 private:
  CallLog m_Log;
  std::string m_sName;
  int m_nUpdates = 0;
};

// "name:Setup", "name:Update:<percent %g>" for each recorded call.
std::vector<std::string> Describe(const std::vector<SAnimationCall>& calls);

}  // namespace kiv::test
