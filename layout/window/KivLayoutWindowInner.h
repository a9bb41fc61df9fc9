#pragma once
// The inner objects of the window-bound container and item: the layer's
// anchor container and basic item where they exist, else a stand-in with the
// same behaviour (KivLayoutWindowStandIn) until they land.

#include <memory>

#include "layout/window/KivLayoutWindowInterfaces.h"

#if __has_include("layout/anchor/KivLayoutPanelContainer.h") && __has_include("layout/item/KivLayoutPanel.h")
#define KIV_LAYOUT_WINDOW_STAND_IN 0
#include "layout/anchor/KivLayoutPanelContainer.h"
#include "layout/item/KivLayoutPanel.h"
#else
#define KIV_LAYOUT_WINDOW_STAND_IN 1
#endif

namespace Kiv::UX::UI::Layout::WindowInner {

// An anchor container whose inner item clamps with pOuter's limits and
// names pOuter as the parent of its children.
std::shared_ptr<IKivLayoutPanelContainer> CreateContainer(IKivLayoutPanel* pOuter);
// A basic item with pOuter as its outer and no target object.
std::shared_ptr<IKivLayoutPanel> CreateItem(IKivLayoutPanel* pOuter);

}  // namespace Kiv::UX::UI::Layout::WindowInner
