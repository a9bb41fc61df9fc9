#pragma once
// Shows or hides the target when the progress reaches exactly 100.

#include "panel/IKivUIPanelAnimation.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelShowHideAnimation : public IKivUIPanelAnimation {
 public:
  virtual HRESULT SetMode(int eMode) = 0;  // 0 show, anything else hide

 protected:
  IKivUIPanelShowHideAnimation() = default;
  IKivUIPanelShowHideAnimation(const IKivUIPanelShowHideAnimation&) = default;
  ~IKivUIPanelShowHideAnimation() = default;
};

}  // namespace Kiv::UX::UI::Panel
