#pragma once
// Sets the target's constant alpha: 0 to 255 for a fade in, 255 to 0 for a
// fade out, whatever alpha the target had; the blend operation and mask
// colour stay as they are.

#include "panel/IKivUIPanelFadeInOutAnimation.h"
#include "panel/animation/KivUIPanelAnimationT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelFadeInOutAnimation final : public CKivUIPanelAnimationT<IKivUIPanelFadeInOutAnimation> {
 public:
  CKivUIPanelFadeInOutAnimation() = default;
  // Shares the target with the original.
  CKivUIPanelFadeInOutAnimation(const CKivUIPanelFadeInOutAnimation&) = default;
  ~CKivUIPanelFadeInOutAnimation() = default;

  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override;
  HRESULT Update(double dPercent) override;
  HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;
  HRESULT SetMode(int eMode) override;

 private:
  int m_eMode = 0;  // fade in until told otherwise
};

}  // namespace Kiv::UX::UI::Panel
