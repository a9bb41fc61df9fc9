#pragma once
// Cross-fades the target's background image into another image.

#include <memory>

#include "panel/IKivUIPanelAnimation.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStream;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class IKivUIPanelImageAnimation : public IKivUIPanelAnimation {
 public:
  // Keeps a copy: later changes of the caller's image do not reach the animation.
  virtual HRESULT SetTargetImage(std::shared_ptr<Bitmap::IKivImageStream> pImage) = 0;
  // A MergeOperation code (MERGEOP_NORMAL, MERGEOP_LAYER_BLEND), stored unchecked.
  virtual HRESULT SetMergeBlendOperation(int nMergeBlendOperation) = 0;

 protected:
  IKivUIPanelImageAnimation() = default;
  IKivUIPanelImageAnimation(const IKivUIPanelImageAnimation&) = default;
  ~IKivUIPanelImageAnimation() = default;
};

}  // namespace Kiv::UX::UI::Panel
