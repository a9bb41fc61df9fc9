#pragma once
// The loop of a window's menu bar, for DefWindowProcW's SC_MOUSEMENU and
// SC_KEYMENU. Internal to platform/menu and platform/win.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform::menu {

struct BarStart {
  bool bMouse = false;  // a press on the bar at pt (screen coordinates)
  POINT pt{0, 0};
  char16_t ch = 0;  // the keyboard: Alt with this mnemonic, 0 for Alt or F10 alone
};

// Runs the bar's menu loop until a command is chosen (then posted to hwnd
// as WM_COMMAND) or the menu is dismissed.
void TrackMenuBar(HWND hwnd, const BarStart& start);
// Draws the window's bar again, with its highlight while its loop runs.
void RedrawMenuBar(HWND hwnd);

}  // namespace kiv::platform::menu
