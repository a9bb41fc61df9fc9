#pragma once
// Resizes the target from the size it had at Setup to the target size; the
// target keeps whatever top-left corner it has at each step.

#include "panel/IKivUIPanelResizeAnimation.h"
#include "panel/animation/KivUIPanelAnimationT.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelResizeAnimation final : public CKivUIPanelAnimationT<IKivUIPanelResizeAnimation> {
 public:
  CKivUIPanelResizeAnimation() = default;
  // Shares the target with the original.
  CKivUIPanelResizeAnimation(const CKivUIPanelResizeAnimation&) = default;
  ~CKivUIPanelResizeAnimation() = default;

  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override;
  HRESULT Update(double dPercent) override;
  HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;
  HRESULT SetTargetSize(const SIZE* pszSize) override;

 private:
  SIZE m_szStartSize = {0, 0};
  SIZE m_szTargetSize = {0, 0};
};

}  // namespace Kiv::UX::UI::Panel
