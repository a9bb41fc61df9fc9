#pragma once
// What the windowing module asks of a window's menu: declared here and
// defined in platform/menu, which is built on this folder, so that the two
// include each other one way only.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform::menu {

// Whether the handle names a live menu (CreateWindowExW refuses any other).
bool IsMenuHandle(HMENU hMenu);

// The strip in window coordinates; empty for a child window or one without a menu.
RECT MenuBarStrip(HWND hwnd);

struct BarStart {
  bool bMouse = false;  // a press on the bar at pt (screen coordinates)
  POINT pt{0, 0};
  char16_t ch = 0;  // the keyboard: Alt with this mnemonic, 0 for Alt or F10 alone
};

// Runs the bar's menu loop, for DefWindowProcW's SC_MOUSEMENU and
// SC_KEYMENU, until a command is chosen (then posted to hwnd as WM_COMMAND)
// or the menu is dismissed.
void TrackMenuBar(HWND hwnd, const BarStart& start);
// Draws the window's bar again, with its highlight while its loop runs.
void RedrawMenuBar(HWND hwnd);
// WM_CANCELMODE's default: ends the menu loop that hwnd, or a child of it, owns.
void CancelMenuOf(HWND hwnd);

}  // namespace kiv::platform::menu
