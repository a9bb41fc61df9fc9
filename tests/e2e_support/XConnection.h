#pragma once
// The X connection an SDL window of the program is on. Include it last:
// Xlib's macros (None, Bool, Status) clash with GoogleTest's names.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace kiv::test::e2e {

// Null when the window is on no X connection.
inline Display* XConnectionOf(SDL_Window* pWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!pWindow || SDL_GetWindowWMInfo(pWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

}  // namespace kiv::test::e2e
