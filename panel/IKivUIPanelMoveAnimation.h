#pragma once
// Moves the target's top-left corner; the target keeps its current size.

#include "panel/IKivUIPanelAnimation.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelMoveAnimation : public IKivUIPanelAnimation {
 public:
  virtual HRESULT SetTargetPosition(const POINT* pptPosition) = 0;  // parent coordinates

 protected:
  IKivUIPanelMoveAnimation() = default;
  IKivUIPanelMoveAnimation(const IKivUIPanelMoveAnimation&) = default;
  ~IKivUIPanelMoveAnimation() = default;
};

}  // namespace Kiv::UX::UI::Panel
