#pragma once
// One property of one target panel changed by a percentage. The player binds
// the target with Setup and drives Update with a progress from 0 to 100,
// already shaped by the transition curve; the animation knows nothing of time.
// Scenarios keep configured animations and hand each player a Clone.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;

class IKivUIPanelAnimation : public std::enable_shared_from_this<IKivUIPanelAnimation> {
 public:
  // Binds the target (again, when called again) and records its start value.
  virtual HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) = 0;
  // Outside 0 to 100 (NaN included): E_INVALIDARG, the target untouched.
  virtual HRESULT Update(double dPercent) = 0;
  // A copy sharing the target (and images) with this animation.
  virtual HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) = 0;

 protected:
  IKivUIPanelAnimation() = default;
  // Copies get a shared-from-this link of their own.
  IKivUIPanelAnimation(const IKivUIPanelAnimation&) = default;
  IKivUIPanelAnimation& operator=(const IKivUIPanelAnimation&) = delete;
  ~IKivUIPanelAnimation() = default;
};

}  // namespace Kiv::UX::UI::Panel
