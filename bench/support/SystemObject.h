#pragma once
// The panel system object and a composition target that the loading
// benchmarks share; a benchmark that cannot make them cannot run at all.

#include <cstdlib>
#include <memory>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "panel/IKivUIPanelSystemFactory.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/system/KivUIPanelSystemFactory.h"

namespace kiv::bench {

inline std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemObject> MakeSystemObject() {
  namespace Panel = Kiv::UX::UI::Panel;
  std::shared_ptr<Panel::IKivUIPanelSystemFactory> pFactory;
  std::shared_ptr<Panel::IKivUIPanelSystemObject> pRoot;
  if (FAILED(Panel::CreateKivUIPanelSystemFactory(&pFactory)) || FAILED(pFactory->CreateSystemObject(&pRoot)))
    std::abort();
  return pRoot;
}

// A 32-bit image of the given size from the system object's factory.
inline std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> MakeTarget(
    Kiv::UX::UI::Panel::IKivUIPanelSystemObject& root, int cx, int cy) {
  namespace Bitmap = Kiv::UX::UI::Bitmap;
  std::shared_ptr<Bitmap::IKivImageStreamFactory> pImageFactory;
  std::shared_ptr<Bitmap::IKivImageStream> pTarget;
  if (FAILED(root.GetImageStreamFactory(&pImageFactory)) || FAILED(pImageFactory->CreateImage(cx, cy, 32, &pTarget)))
    std::abort();
  return pTarget;
}

}  // namespace kiv::bench
