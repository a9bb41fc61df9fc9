#pragma once
// Where an anchored child goes when its container has moved or resized:
// computed from the rectangles recorded when the child was added, never from
// its current one, so repeated passes do not drift.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

// dwAnchorType: AnchorType bits; rcPanel and rcContainer as recorded at Add,
// rcNow the container's rectangle now.
RECT ApplyAnchorRule(DWORD dwAnchorType, const RECT& rcPanel, const RECT& rcContainer, const RECT& rcNow);

}  // namespace Kiv::UX::UI::Layout
