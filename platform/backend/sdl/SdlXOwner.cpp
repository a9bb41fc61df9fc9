// An owned window as the window manager should keep it: above its owner,
// for a dialog, placed and decorated as a dialog, and for the window of a
// modal loop, keeping the focus from its owner. SDL makes every framed
// window a normal one; the type and the state must be set before the window
// maps, since a window manager reads them only then.

#include "platform/backend/sdl/SdlXOwner.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "platform/backend/sdl/SdlXWindow.h"

namespace kiv::platform::backend::sdl {
namespace {

void TypeAsDialog(const SDL_SysWMinfo& info) {
  Display* pDisplay = info.info.x11.display;
  Atom type = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE", False);
  Atom dialog = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(pDisplay, info.info.x11.window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
}

// The window is withdrawn, so the state is its own to write; SDL's states
// in it (above, skip taskbar ...) stay. A modal loop's window is destroyed
// as its loop ends, so the mark is never taken away.
void MarkModal(const SDL_SysWMinfo& info) {
  Display* pDisplay = info.info.x11.display;
  const Window window = info.info.x11.window;
  Atom state = XInternAtom(pDisplay, "_NET_WM_STATE", False);
  Atom modal = XInternAtom(pDisplay, "_NET_WM_STATE_MODAL", False);
  std::vector<unsigned long> states = ReadXProperty(pDisplay, window, "_NET_WM_STATE", XA_ATOM);
  const bool has = std::find(states.begin(), states.end(), modal) != states.end();
  if (has) return;
  states.push_back(modal);
  XChangeProperty(pDisplay, window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

}  // namespace

void TellOwner(SDL_Window* pWindow, SDL_Window* pOwner, bool bDialog, bool bModal) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(pWindow, &info)) return;
  if (pOwner) SDL_SetWindowModalFor(pWindow, pOwner);
  if (bDialog) TypeAsDialog(info);
  if (bModal) MarkModal(info);
  XFlush(info.info.x11.display);
}

}  // namespace kiv::platform::backend::sdl
