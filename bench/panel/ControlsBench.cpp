// The controls' repaints: a label drawing one line of text at 200 x 30, and
// a button's hover repaint, one step of its fade and its drawing. Both keep
// their scratch images between drawings; the text layer keeps the glyphs.
// The program's main is the panel benchmarks'.

#include <benchmark/benchmark.h>

#include <memory>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "controls/IKivUIButton.h"
#include "controls/IKivUILabel.h"
#include "panel/IKivUIPanelAnimation.h"
#include "panel/IKivUIPanelImageAnimation.h"
#include "panel/IKivUIPanelSystemFactory.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/system/KivUIPanelSystemFactory.h"

namespace {

namespace Bitmap = Kiv::UX::UI::Bitmap;
namespace Panel = Kiv::UX::UI::Panel;
using ImagePtr = std::shared_ptr<Bitmap::IKivImageStream>;

std::shared_ptr<Panel::IKivUIPanelSystemObject> MakeRoot() {
  std::shared_ptr<Panel::IKivUIPanelSystemFactory> pFactory;
  std::shared_ptr<Panel::IKivUIPanelSystemObject> pSystemObject;
  if (FAILED(Panel::CreateKivUIPanelSystemFactory(&pFactory)) || FAILED(pFactory->CreateSystemObject(&pSystemObject)))
    return nullptr;
  return pSystemObject;
}

ImagePtr MakeImage(Panel::IKivUIPanelSystemObject* pSystemObject, int cx, int cy) {
  std::shared_ptr<Bitmap::IKivImageStreamFactory> pFactory;
  ImagePtr pImage;
  if (FAILED(pSystemObject->GetImageStreamFactory(&pFactory)) || FAILED(pFactory->CreateImage(cx, cy, 32, &pImage)))
    return nullptr;
  return pImage;
}

// A panel of the class under a plain parent, which answers its font.
std::shared_ptr<Panel::IKivUIPanel> MakeControl(const std::shared_ptr<Panel::IKivUIPanelSystemObject>& pSystemObject,
                                                const char* psClass, RECT rc,
                                                std::shared_ptr<Panel::IKivUIPanel>* ppParent) {
  std::shared_ptr<Panel::IKivUIPanel> pParent, pControl;
  if (FAILED(pSystemObject->CreatePanel(0, "CKivUIPanel", nullptr, &pParent)) ||
      FAILED(pSystemObject->CreatePanel(0, psClass, nullptr, &pControl)) || FAILED(pParent->Add(pControl)))
    return nullptr;
  pControl->SetRect(&rc);
  *ppParent = pParent;
  return pControl;
}

void BM_LabelRedraw200x30(benchmark::State& state) {
  const auto pSystemObject = MakeRoot();
  std::shared_ptr<Panel::IKivUIPanel> pParent;
  const auto pLabel = MakeControl(pSystemObject, "CKivUILabel", {0, 0, 200, 30}, &pParent);
  const ImagePtr pTarget = pSystemObject ? MakeImage(pSystemObject.get(), 200, 30) : nullptr;
  if (!pLabel || !pTarget || FAILED(pLabel->SetText(u"Settings and preferences"))) {
    state.SkipWithError("the label could not be made");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pLabel->DrawPanel(pTarget.get()));
}
BENCHMARK(BM_LabelRedraw200x30);

// What a hover repaint of a 100 x 40 button costs while it fades: one step
// of the image animation on its background, then its drawing with the
// caption.
void BM_ButtonHoverFadeStep(benchmark::State& state) {
  const auto pSystemObject = MakeRoot();
  std::shared_ptr<Panel::IKivUIPanel> pParent;
  const auto pButton = MakeControl(pSystemObject, "CKivUIButton", {0, 0, 100, 40}, &pParent);
  const ImagePtr pTarget = pSystemObject ? MakeImage(pSystemObject.get(), 100, 40) : nullptr;
  const ImagePtr pHot = pSystemObject ? MakeImage(pSystemObject.get(), 100, 40) : nullptr;
  std::shared_ptr<Panel::IKivUIPanelAnimation> pAnimation;
  if (!pButton || !pTarget || !pHot || FAILED(pButton->SetText(u"OK")) ||
      FAILED(pButton->DrawPanel(pTarget.get())) ||  // the first drawing shows the normal image
      FAILED(pSystemObject->CreateAnimation("ImageAnimation", &pAnimation))) {
    state.SkipWithError("the button could not be made");
    return;
  }
  auto* pImageAnimation = dynamic_cast<Panel::IKivUIPanelImageAnimation*>(pAnimation.get());
  if (!pImageAnimation || FAILED(pImageAnimation->SetTargetImage(pHot)) || FAILED(pAnimation->Setup(pButton))) {
    state.SkipWithError("the fade could not be set up");
    return;
  }
  double dPercent = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pAnimation->Update(dPercent));
    benchmark::DoNotOptimize(pButton->Draw(pTarget.get()));
    dPercent = dPercent >= 99 ? 0 : dPercent + 1;
  }
}
BENCHMARK(BM_ButtonHoverFadeStep);

}  // namespace
