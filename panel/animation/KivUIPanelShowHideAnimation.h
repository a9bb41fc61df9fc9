#pragma once
// Shows or hides the target once the progress is exactly 100; before that
// it leaves the target alone.

#include "panel/IKivUIPanelShowHideAnimation.h"
#include "panel/animation/KivUIPanelAnimationT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelShowHideAnimation final : public CKivUIPanelAnimationT<IKivUIPanelShowHideAnimation> {
 public:
  CKivUIPanelShowHideAnimation() = default;
  // Shares the target with the original.
  CKivUIPanelShowHideAnimation(const CKivUIPanelShowHideAnimation&) = default;
  ~CKivUIPanelShowHideAnimation() = default;

  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override;
  HRESULT Update(double dPercent) override;
  HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;
  HRESULT SetMode(int eMode) override;

 private:
  int m_eMode = 0;  // show until told otherwise
};

}  // namespace Kiv::UX::UI::Panel
