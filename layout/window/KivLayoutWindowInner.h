#pragma once
// The inner objects of the window-bound container and item: the layer's
// anchor container and basic item.

#include <memory>

#include "layout/anchor/KivLayoutPanelContainer.h"
#include "layout/item/KivLayoutPanel.h"
#include "layout/window/KivLayoutWindowInterfaces.h"

namespace Kiv::UX::UI::Layout::WindowInner {

// An anchor container whose inner item clamps with pOuter's limits and
// names pOuter as the parent of its children.
std::shared_ptr<IKivLayoutPanelContainer> CreateContainer(IKivLayoutPanel* pOuter);
// A basic item with pOuter as its outer and no target object.
std::shared_ptr<IKivLayoutPanel> CreateItem(IKivLayoutPanel* pOuter);

}  // namespace Kiv::UX::UI::Layout::WindowInner
