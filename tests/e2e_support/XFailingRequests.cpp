#include "tests/e2e_support/XFailingRequests.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Last: Xlib's macros (None, Bool, Status) clash with GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kiv::test::e2e::xserver {
namespace {

Display* ConnectionOf(SDL_Window* pWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!pWindow || SDL_GetWindowWMInfo(pWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

Window NewWindow(Display* pDisplay) {
  return XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, 10, 10, 0, 0, 0);
}

}  // namespace

unsigned long FocusAWindowNeverMapped(SDL_Window* pOnItsConnection) {
  Display* pDisplay = ConnectionOf(pOnItsConnection);
  if (!pDisplay) return 0;
  const Window window = NewWindow(pDisplay);
  XSetInputFocus(pDisplay, window, RevertToNone, CurrentTime);
  XSync(pDisplay, False);
  XDestroyWindow(pDisplay, window);
  XSync(pDisplay, False);
  return window;
}

unsigned long ChangeAPropertyOfADestroyedWindow(SDL_Window* pOnItsConnection) {
  Display* pDisplay = ConnectionOf(pOnItsConnection);
  if (!pDisplay) return 0;
  const Window window = NewWindow(pDisplay);
  XDestroyWindow(pDisplay, window);
  const unsigned char text[] = "gone";
  XChangeProperty(pDisplay, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, text, 4);
  XSync(pDisplay, False);
  return window;
}

}  // namespace kiv::test::e2e::xserver
