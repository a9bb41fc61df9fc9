#pragma once
// The framework's own text-format bits, text-position bits and hit-test codes.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

// How a control draws its text; each bit stands for the DrawText flag of the
// same name.
enum TextFormat : UINT {
  TEXTFORMAT_BOTTOM = 0x1,
  TEXTFORMAT_CENTER = 0x2,
  TEXTFORMAT_EDITCONTROL = 0x4,
  TEXTFORMAT_END_ELLIPSIS = 0x8,
  TEXTFORMAT_EXPANDTABS = 0x10,
  TEXTFORMAT_HIDEPREFIX = 0x20,
  TEXTFORMAT_LEFT = 0x40,
  TEXTFORMAT_NOCLIP = 0x80,
  TEXTFORMAT_NOPREFIX = 0x100,
  TEXTFORMAT_PATH_ELLIPSIS = 0x200,
  TEXTFORMAT_PREFIXONLY = 0x400,
  TEXTFORMAT_RIGHT = 0x800,
  TEXTFORMAT_SINGLELINE = 0x1000,
  TEXTFORMAT_TOP = 0x2000,
  TEXTFORMAT_VCENTER = 0x4000,
  TEXTFORMAT_WORDBREAK = 0x8000,
  TEXTFORMAT_WORD_ELLIPSIS = 0x10000,
};

// The corner or edge from which a label lays out its text.
enum TextStartingPoint : UINT {
  TEXTSTARTINGPOINT_LEFT = 0x1,
  TEXTSTARTINGPOINT_TOP = 0x2,
  TEXTSTARTINGPOINT_RIGHT = 0x4,
  TEXTSTARTINGPOINT_BOTTOM = 0x8,
};

// What a panel's hit test reports; the window frame maps it to a non-client
// hit code.
enum SurfaceType : int {
  SURFACETYPE_NONE = 0,  // transparent to the mouse
  SURFACETYPE_SURFACE = 1,
  SURFACETYPE_BORDER_BOTTOM = 2,
  SURFACETYPE_BORDER_BOTTOM_LEFT = 3,
  SURFACETYPE_BORDER_BOTTOM_RIGHT = 4,
  SURFACETYPE_BORDER_TOP = 5,
  SURFACETYPE_BORDER_TOP_LEFT = 6,
  SURFACETYPE_BORDER_TOP_RIGHT = 7,
  SURFACETYPE_BORDER_LEFT = 8,
  SURFACETYPE_BORDER_RIGHT = 9,
  SURFACETYPE_SIZE_BOX = 10,
  SURFACETYPE_TITLE_BAR = 11,
};

}  // namespace Kiv::UX::UI::Panel
