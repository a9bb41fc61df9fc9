// The anchor rules of one axis after the other. HCenter wins over Left and
// Right; on the vertical axis Top and Bottom win over VCenter.
#include "layout/anchor/KivLayoutAnchorRule.h"

#include <cstdint>

#include "layout/KivLayoutTypes.h"
#include "layout/item/KivLayoutMath.h"

namespace Kiv::UX::UI::Layout {

namespace {

struct SSpan {
  int64_t nLow;
  int64_t nHigh;
};

// One axis: the child's span, the recorded and the current container spans.
// bCenterFirst: the centring bit beats the edge bits.
SSpan ApplyAxis(bool bLow, bool bHigh, bool bCenter, bool bCenterFirst, SSpan panel, SSpan was, SSpan now) {
  const int64_t nLength = panel.nHigh - panel.nLow;
  const int64_t dLow = now.nLow - was.nLow;
  const int64_t dHigh = now.nHigh - was.nHigh;
  const SSpan centred = {now.nLow + (now.nHigh - now.nLow - nLength) / 2, 0};
  if (bCenter && bCenterFirst) return {centred.nLow, centred.nLow + nLength};
  if (bLow && bHigh) return {panel.nLow + dLow, panel.nHigh + dHigh};
  if (bLow) return {panel.nLow + dLow, panel.nHigh + dLow};
  if (bHigh) return {panel.nLow + dHigh, panel.nHigh + dHigh};
  if (bCenter) return {centred.nLow, centred.nLow + nLength};
  return panel;
}

}  // namespace

RECT ApplyAnchorRule(DWORD dwAnchorType, const RECT& rcPanel, const RECT& rcContainer, const RECT& rcNow) {
  const SSpan x =
      ApplyAxis(dwAnchorType & ANCHOR_TYPE_LEFT, dwAnchorType & ANCHOR_TYPE_RIGHT, dwAnchorType & ANCHOR_TYPE_HCENTER,
                true, {rcPanel.left, rcPanel.right}, {rcContainer.left, rcContainer.right}, {rcNow.left, rcNow.right});
  const SSpan y =
      ApplyAxis(dwAnchorType & ANCHOR_TYPE_TOP, dwAnchorType & ANCHOR_TYPE_BOTTOM, dwAnchorType & ANCHOR_TYPE_VCENTER,
                false, {rcPanel.top, rcPanel.bottom}, {rcContainer.top, rcContainer.bottom}, {rcNow.top, rcNow.bottom});
  return {SaturateLong(x.nLow), SaturateLong(y.nLow), SaturateLong(x.nHigh), SaturateLong(y.nHigh)};
}

}  // namespace Kiv::UX::UI::Layout
