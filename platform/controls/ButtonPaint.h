#pragma once
// The button control's record and its painting. Internal to platform/controls.

#include "platform/base/Types.h"

namespace kiv::platform::controls {

struct ButtonState {
  HFONT hFont = nullptr;
  int nCheck = 0;          // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
  bool bPushed = false;    // drawn pressed
  bool bTracking = false;  // the left button went down on it and the capture is held
};

void PaintButton(HWND hwnd, const ButtonState& st);

}  // namespace kiv::platform::controls
