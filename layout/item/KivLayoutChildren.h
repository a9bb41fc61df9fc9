#pragma once
// What every container does with one of its children the same way: the hit
// test through it and the search for a target object in it.

#include <memory>

#include "layout/IKivLayoutPanel.h"

namespace Kiv::UX::UI::Layout {

// A hidden child is passed over; a failing one too, after its record in the
// name of pszFunction. A hit replaces *ppPanel.
void HitTestLayoutChild(IKivLayoutPanel& child, const POINT* pt, std::shared_ptr<IKivLayoutPanel>* ppPanel,
                        const WCHAR* pszFunction);

// The child itself when its target object is the key, else what its own
// search finds; false when neither.
bool FindLayoutPanelIn(const std::shared_ptr<IKivLayoutPanel>& pChild, void* pTargetObject,
                       std::shared_ptr<IKivLayoutPanel>* ppPanel);

}  // namespace Kiv::UX::UI::Layout
