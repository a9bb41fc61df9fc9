#pragma once
// How big a panel's offscreen image is made: one image serves every panel
// extent from half its own up to its own, and a new one gets 20 percent to
// spare. Extents are never negative and nothing here can overflow.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

// The first image fits the panel exactly; a panel of 0 pixels still gets 1.
constexpr LONG OffscreenExtent(LONG nPanelExtent) { return std::max<LONG>(1, nPanelExtent); }

// trunc(extent x 1.2), at least 1 and at most LONG_MAX.
inline LONG GrownOffscreenExtent(LONG nPanelExtent) {
  const double dGrown = std::trunc(static_cast<double>(std::max<LONG>(0, nPanelExtent)) * 1.2);
  return static_cast<LONG>(std::clamp(dGrown, 1.0, static_cast<double>(INT32_MAX)));
}

// Whether an image extent still serves a panel extent (halves truncated).
constexpr bool IsOffscreenExtentReusable(LONG nImageExtent, LONG nPanelExtent) {
  const LONG nPanel = std::max<LONG>(0, nPanelExtent);
  return nImageExtent >= nPanel && nImageExtent / 2 <= nPanel;
}

}  // namespace Kiv::UX::UI::Panel
