#pragma once
// Resizes the target; its current top-left corner stays where it is.

#include "panel/IKivUIPanelAnimation.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelResizeAnimation : public IKivUIPanelAnimation {
 public:
  virtual HRESULT SetTargetSize(const SIZE* pszSize) = 0;

 protected:
  IKivUIPanelResizeAnimation() = default;
  IKivUIPanelResizeAnimation(const IKivUIPanelResizeAnimation&) = default;
  ~IKivUIPanelResizeAnimation() = default;
};

}  // namespace Kiv::UX::UI::Panel
