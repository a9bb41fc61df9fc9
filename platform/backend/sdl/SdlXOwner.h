#pragma once
// What the window manager is told of an owned window before it maps
// (SdlXOwner.cpp), in terms free of Xlib's: its macros clash with the
// layer's names.

#include <SDL.h>

namespace kiv::platform::backend::sdl {

// The window stays above its owner (WM_TRANSIENT_FOR) and, as a dialog, is
// typed as one (_NET_WM_WINDOW_TYPE_DIALOG). Nothing on drivers but X.
void TellOwner(SDL_Window* pWindow, SDL_Window* pOwner, bool bDialog);

}  // namespace kiv::platform::backend::sdl
