// The X server's own view of a window. SDL's position of a window is the
// last one its configure events told it of, and it tells of a move only
// when a configure event differs from the one before, the first compared
// with zero: a window placed at creation and moved to (0,0) from outside
// stays where SDL last saw it. The server always knows.

#include "platform/backend/sdl/SdlXWindow.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace kiv::platform::backend::sdl {
namespace {

struct XOf {
  Display* pDisplay = nullptr;
  Window window = 0;
};

XOf XOfWindow(SDL_Window* pWindow) {
  SDL_SysWMinfo info;
  if (!pWindow || !X11InfoOf(pWindow, &info)) return {};
  return XOf{info.info.x11.display, info.info.x11.window};
}

}  // namespace

bool X11InfoOf(SDL_Window* pWindow, SDL_SysWMinfo* pInfo) {
  SDL_VERSION(&pInfo->version);
  return SDL_GetWindowWMInfo(pWindow, pInfo) == SDL_TRUE && pInfo->subsystem == SDL_SYSWM_X11;
}

unsigned long XIdOf(SDL_Window* pWindow) { return XOfWindow(pWindow).window; }

bool IsViewableWindow(SDL_Window* pWindow) {
  const XOf x = XOfWindow(pWindow);
  if (!x.pDisplay) return true;
  XWindowAttributes attrs;
  return XGetWindowAttributes(x.pDisplay, x.window, &attrs) && attrs.map_state == IsViewable;
}

bool ServerPosition(SDL_Window* pWindow, int* pX, int* pY) {
  const XOf x = XOfWindow(pWindow);
  Window child = 0;
  return x.pDisplay &&
         XTranslateCoordinates(x.pDisplay, x.window, DefaultRootWindow(x.pDisplay), 0, 0, pX, pY, &child) == True;
}

unsigned long ConfiguredWindow(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != ConfigureNotify) return 0;
  return msg->msg.x11.event.xconfigure.window;
}

unsigned long DestroyedWindow(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != DestroyNotify) return 0;
  return msg->msg.x11.event.xdestroywindow.window;
}

void TellSdlUnmapped(const SDL_SysWMmsg* msg) {
  const XDestroyWindowEvent& destroyed = msg->msg.x11.event.xdestroywindow;
  XEvent ev{};
  ev.xunmap.type = UnmapNotify;
  ev.xunmap.display = destroyed.display;
  ev.xunmap.event = destroyed.window;
  ev.xunmap.window = destroyed.window;
  XPutBackEvent(destroyed.display, &ev);
  SDL_PumpEvents();
}

}  // namespace kiv::platform::backend::sdl
