#pragma once
// Real input and window-manager requests through the test's X server
// (xdotool): pointer moves, clicks, the wheel, keys by their X names
// ("a", "shift+b", "Return"), and finding, resizing and focusing windows.

#include <string>
#include <vector>

namespace kiv::test::e2e::xinput {

bool MoveMouse(int x, int y);  // screen coordinates; returns once the pointer is there
bool Click(int nButton);       // 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down
bool Key(const std::string& sKeys);
bool KeyDown(const std::string& sKey);
bool KeyUp(const std::string& sKey);
bool Type(const std::string& sUtf8);  // the text as typed keys, whatever the layout lacks mapped for it

// X windows whose name (title) matches a regular expression.
std::vector<unsigned long> FindWindows(const std::string& sNamePattern);
bool ResizeWindow(unsigned long nWindow, int cx, int cy);
bool MoveWindow(unsigned long nWindow, int x, int y);
// Where the window is on the screen, and its size; false if it cannot be asked.
bool WindowGeometry(unsigned long nWindow, int* pX, int* pY, int* pWidth, int* pHeight);
struct SGeometry {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool Holds(int px, int py) const { return px >= x && px < x + cx && py >= y && py < y + cy; }
};
// The same as one value; all zero if it cannot be asked.
inline SGeometry Geometry(unsigned long nWindow) {
  SGeometry g;
  WindowGeometry(nWindow, &g.x, &g.y, &g.cx, &g.cy);
  return g;
}
unsigned long FocusedWindow();            // 0: none
bool FocusWindow(unsigned long nWindow);  // returns once the focus is there
bool FocusTheRoot();                      // the focus off every client's windows; returns once it is there
std::string WindowName(unsigned long nWindow);

}  // namespace kiv::test::e2e::xinput
