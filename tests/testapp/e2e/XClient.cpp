/*
 * Acts as a foreign X client on a window of the program: each function opens a connection of its
 * own to the default display, sends its requests, waits for the server to handle them and closes
 * the connection.
 */
#include "tests/testapp/e2e/XClient.h"

#include <X11/Xlib.h>

namespace kiv::test::e2e::xclient {

bool SendDeleteWindow(unsigned long nWindow) {
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) return false;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = nWindow;
  ev.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  const bool bSent = XSendEvent(pDisplay, nWindow, False, NoEventMask, &ev) != 0;
  XSync(pDisplay, False);
  XCloseDisplay(pDisplay);
  // True says only that the event was sent, not that the program closed its window.
  return bSent;
}

bool DestroyThroughOwnParent(unsigned long nWindow) {
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) return false;
  const Window parent = XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, 400, 300, 0, 0, 0);
  XMapWindow(pDisplay, parent);
  XReparentWindow(pDisplay, nWindow, parent, 0, 0);
  XSync(pDisplay, False);
  // The server destroys a window's children with it, so the reparented window goes too without the
  // program having asked.
  XDestroyWindow(pDisplay, parent);
  XSync(pDisplay, False);
  XCloseDisplay(pDisplay);
  return true;
}

}  // namespace kiv::test::e2e::xclient

// The test files share one compilation with this one: Xlib's macros must not
// reach them (GoogleTest has a None of its own).
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
