#pragma once
// Cross-fades the target's background image from the image it had at Setup
// to the next image, merging both into the target's own background image at
// every step. A target without a background image is given a copy of the
// next image at Setup.

#include <memory>

#include "panel/IKivUIPanelImageAnimation.h"
#include "panel/animation/KivUIPanelAnimationT.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStreamFactory;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class CKivUIPanelImageAnimation final : public CKivUIPanelAnimationT<IKivUIPanelImageAnimation> {
 public:
  explicit CKivUIPanelImageAnimation(std::shared_ptr<Bitmap::IKivImageStreamFactory> pImageStreamFactory);
  // Shares the target, the factory and both images with the original.
  CKivUIPanelImageAnimation(const CKivUIPanelImageAnimation&) = default;
  ~CKivUIPanelImageAnimation() = default;

  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override;
  HRESULT Update(double dPercent) override;
  HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;
  HRESULT SetTargetImage(std::shared_ptr<Bitmap::IKivImageStream> pImage) override;
  HRESULT SetMergeBlendOperation(int nMergeBlendOperation) override;

 private:
  // Gives a target without background image a copy of the next image and
  // returns that copy.
  std::shared_ptr<Bitmap::IKivImageStream> GiveNextImage(IKivUIPanel* pTargetPanel);

  std::shared_ptr<Bitmap::IKivImageStreamFactory> m_pImageStreamFactory;
  std::shared_ptr<Bitmap::IKivImageStream> m_pStartImage;
  std::shared_ptr<Bitmap::IKivImageStream> m_pNextImage;
  int m_nMergeBlendOperation = 0;
};

}  // namespace Kiv::UX::UI::Panel
