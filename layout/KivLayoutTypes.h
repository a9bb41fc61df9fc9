#pragma once
// The values that the layout items exchange: change notices, anchors, the
// splitter's orientation, the stack's direction and how a child shares the
// length.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

enum LayoutProperty : UINT {
  LAYOUT_PROPERTY_RECT = 0,     // a new rectangle stored, or the size limits set
  LAYOUT_PROPERTY_VISIBLE = 1,  // the visible flag set, changed or not
};

enum AnchorType : DWORD {
  ANCHOR_TYPE_LEFT = 0x01,
  ANCHOR_TYPE_RIGHT = 0x02,
  ANCHOR_TYPE_TOP = 0x04,
  ANCHOR_TYPE_BOTTOM = 0x08,
  ANCHOR_TYPE_VCENTER = 0x10,
  ANCHOR_TYPE_HCENTER = 0x20,
};

enum SplitterType : UINT {
  SPLITTER_TYPE_HORIZONTAL = 0,  // top to bottom; lengths are heights
  SPLITTER_TYPE_VERTICAL = 1,    // left to right; lengths are widths
};

enum PanelType : UINT {
  PANEL_TYPE_RELATIVE = 0,  // shares the free length by weight
  PANEL_TYPE_FIXED = 1,     // keeps its length while the space lasts
};

enum AdjustType : UINT {
  ADJUST_TYPE_TOP = 0,
  ADJUST_TYPE_LEFT = 1,
  ADJUST_TYPE_RIGHT = 2,
  ADJUST_TYPE_BOTTOM = 3,
};

}  // namespace Kiv::UX::UI::Layout
