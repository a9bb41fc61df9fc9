#pragma once
// The native menu bar of a top-level window: the strip of the window's frame
// above its client area, its items from left to right, and how it is drawn.
// Internal to platform/menu; the windowing module reaches what it needs
// through platform/win/WindowMenuBar.h.

#include <string>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/menu/MenuObject.h"
#include "platform/win/WindowMenuBar.h"

namespace kiv::platform::menu {

// Each item's rectangle in window coordinates, one per item of the window's menu.
std::vector<RECT> MenuBarItemRects(HWND hwnd);
// The item under a screen point, -1 for none.
int MenuBarItemAt(HWND hwnd, POINT ptScreen);
// Draws the strip at once (into the window's surface, then on screen), item
// nHot highlighted (-1: none).
void PaintMenuBar(HWND hwnd, int nHot);

// An item's text before its accelerator (after a tab), with '&' markers.
std::u16string ItemLabel(const MenuItem& item);
// The text after the tab, empty without one.
std::u16string ItemAccelerator(const MenuItem& item);
// The label as shown: "&&" is '&', a single '&' is dropped.
std::u16string WithoutPrefix(const std::u16string& sLabel);
// The character after the first single '&', lower-cased; 0 without one.
char16_t ItemMnemonic(const MenuItem& item);
// The first item whose mnemonic is ch (any case), -1 for none.
int FindMnemonic(const std::vector<MenuItem>& items, char16_t ch);

}  // namespace kiv::platform::menu
