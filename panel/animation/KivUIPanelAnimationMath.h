#pragma once
// The arithmetic of the animations: linear interpolation of integer values
// by a percentage and the transition curves that shape a progress.

#include <cmath>
#include <numbers>

#include "panel/IKivUIPanelAnimationScenario.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

// From nStart at 0 to nTarget at 100, truncated toward zero.
inline LONG InterpolateAnimationValue(LONG nStart, LONG nTarget, double dPercent) {
  return static_cast<LONG>(
      (static_cast<double>(nStart) * (100.0 - dPercent) + static_cast<double>(nTarget) * dPercent) / 100.0);
}

// Shapes a linear progress from 0 to 100; every curve keeps 0 and 100.
inline double ApplyAnimationTransition(int nTransitionType, double dPercent) {
  switch (nTransitionType) {
    case ANIMATION_TRANSITION_SIN_CURVE: return 100.0 * std::sin((dPercent * 90.0 / 100.0) * std::numbers::pi / 180.0);
    case ANIMATION_TRANSITION_SLOW_TO_FAST: return dPercent * dPercent / 100.0;
    case ANIMATION_TRANSITION_FAST_TO_SLOW: return 100.0 - (100.0 - dPercent) * (100.0 - dPercent) / 100.0;
    default: return dPercent;
  }
}

}  // namespace Kiv::UX::UI::Panel
