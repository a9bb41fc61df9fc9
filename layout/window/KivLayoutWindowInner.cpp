/*
 * Builds the inner objects for the window-bound classes; each gets its outer as a raw pointer, so
 * no ownership cycle forms.
 */
#include "layout/window/KivLayoutWindowInner.h"

namespace Kiv::UX::UI::Layout::WindowInner {

std::shared_ptr<IKivLayoutPanelContainer> CreateContainer(IKivLayoutPanel* pOuter) {
  return std::make_shared<CKivLayoutPanelContainer>(pOuter);
}

std::shared_ptr<IKivLayoutPanel> CreateItem(IKivLayoutPanel* pOuter) {
  return std::make_shared<CKivLayoutPanel>(pOuter, nullptr);
}

}  // namespace Kiv::UX::UI::Layout::WindowInner
