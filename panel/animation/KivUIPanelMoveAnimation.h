#pragma once
// Moves the target from the top-left corner it had at Setup to the target
// position; the target keeps whatever size it has at each step.

#include "panel/IKivUIPanelMoveAnimation.h"
#include "panel/animation/KivUIPanelAnimationT.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelMoveAnimation final : public CKivUIPanelAnimationT<IKivUIPanelMoveAnimation> {
 public:
  CKivUIPanelMoveAnimation() = default;
  // Shares the target with the original.
  CKivUIPanelMoveAnimation(const CKivUIPanelMoveAnimation&) = default;
  ~CKivUIPanelMoveAnimation() = default;

  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override;
  HRESULT Update(double dPercent) override;
  HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;
  HRESULT SetTargetPosition(const POINT* pptPosition) override;

 private:
  POINT m_ptStartPosition = {0, 0};
  POINT m_ptTargetPosition = {0, 0};
};

}  // namespace Kiv::UX::UI::Panel
