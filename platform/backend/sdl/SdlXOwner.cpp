// An owned window as the window manager should keep it: above its owner,
// and, for a dialog, placed and decorated as a dialog. SDL makes every
// framed window a normal one; the type must be set before the window maps,
// since a window manager reads it only then.

#include "platform/backend/sdl/SdlXOwner.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kiv::platform::backend::sdl {
namespace {

bool XWindowOf(SDL_Window* pWindow, SDL_SysWMinfo* pInfo) {
  SDL_VERSION(&pInfo->version);
  return SDL_GetWindowWMInfo(pWindow, pInfo) == SDL_TRUE && pInfo->subsystem == SDL_SYSWM_X11;
}

void TypeAsDialog(const SDL_SysWMinfo& info) {
  Display* pDisplay = info.info.x11.display;
  Atom type = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE", False);
  Atom dialog = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(pDisplay, info.info.x11.window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
}

}  // namespace

void TellOwner(SDL_Window* pWindow, SDL_Window* pOwner, bool bDialog) {
  SDL_SysWMinfo info;
  if (!XWindowOf(pWindow, &info)) return;
  if (pOwner) SDL_SetWindowModalFor(pWindow, pOwner);
  if (bDialog) TypeAsDialog(info);
  XFlush(info.info.x11.display);
}

}  // namespace kiv::platform::backend::sdl
