#pragma once
// What the three UI layout panels share about geometry: their layout object
// lies at the origin of their client area, and adding a child may grow a
// stack or splitter panel to the minimum its layout now needs.

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

// The rectangle moved to the origin.
inline RECT LayoutRectAtOrigin(const RECT& rc) { return {0, 0, rc.right - rc.left, rc.bottom - rc.top}; }

// The rectangle grown to the minimum where it falls short, keeping left and
// top; false when it is large enough already.
inline bool GrowToMinimum(RECT* prc, const SIZE& szMin) {
  bool bGrown = false;
  if (prc->right - prc->left < szMin.cx) {
    prc->right = prc->left + szMin.cx;
    bGrown = true;
  }
  if (prc->bottom - prc->top < szMin.cy) {
    prc->bottom = prc->top + szMin.cy;
    bGrown = true;
  }
  return bGrown;
}

}  // namespace Kiv::UX::UI::Panel
