#pragma once
// What another X client does to TestKivUI's windows: a close request as a
// window manager's close button sends it, and the window taken into the
// client's own window and destroyed with it.

namespace kiv::test::e2e::xclient {

// WM_PROTOCOLS WM_DELETE_WINDOW to the window; false if the display cannot be reached.
bool SendDeleteWindow(unsigned long nWindow);
// Reparents the window into a window of this client's and destroys that.
bool DestroyThroughOwnParent(unsigned long nWindow);

}  // namespace kiv::test::e2e::xclient
