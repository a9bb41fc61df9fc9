#pragma once
// Runs the target's constant alpha from 0 to 255 (fade in) or back.

#include "panel/IKivUIPanelAnimation.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelFadeInOutAnimation : public IKivUIPanelAnimation {
 public:
  virtual HRESULT SetMode(int eMode) = 0;  // 0 fade in, anything else fade out

 protected:
  IKivUIPanelFadeInOutAnimation() = default;
  IKivUIPanelFadeInOutAnimation(const IKivUIPanelFadeInOutAnimation&) = default;
  ~IKivUIPanelFadeInOutAnimation() = default;
};

}  // namespace Kiv::UX::UI::Panel
