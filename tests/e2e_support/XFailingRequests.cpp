/*
 * Provokes X errors on an SDL window's own connection, using a throwaway window for each. The
 * closing XSync makes Xlib read the error before the function returns, and the id returned names a
 * window already destroyed, fit only for comparing.
 */
#include "tests/e2e_support/XFailingRequests.h"

#include <X11/Xatom.h>

#include "tests/e2e_support/XConnection.h"

namespace kiv::test::e2e::xserver {
namespace {

Window NewWindow(Display* pDisplay) {
  return XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, 10, 10, 0, 0, 0);
}

}  // namespace

unsigned long FocusAWindowNeverMapped(SDL_Window* pOnItsConnection) {
  Display* pDisplay = XConnectionOf(pOnItsConnection);
  if (!pDisplay) return 0;
  const Window window = NewWindow(pDisplay);
  XSetInputFocus(pDisplay, window, RevertToNone, CurrentTime);
  XSync(pDisplay, False);
  XDestroyWindow(pDisplay, window);
  XSync(pDisplay, False);
  return window;
}

unsigned long ChangeAPropertyOfADestroyedWindow(SDL_Window* pOnItsConnection) {
  Display* pDisplay = XConnectionOf(pOnItsConnection);
  if (!pDisplay) return 0;
  const Window window = NewWindow(pDisplay);
  XDestroyWindow(pDisplay, window);
  const unsigned char text[] = "gone";
  // The server handles one connection's requests in order, so the window is gone by now. The 4
  // counts the bytes without the terminating null.
  XChangeProperty(pDisplay, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, text, 4);
  XSync(pDisplay, False);
  return window;
}

}  // namespace kiv::test::e2e::xserver
