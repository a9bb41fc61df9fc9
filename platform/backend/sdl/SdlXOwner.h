#pragma once
// What the window manager is told of an owned window before it maps
// (SdlXOwner.cpp), in terms free of Xlib's: its macros clash with the
// layer's names.

#include <SDL.h>

namespace kiv::platform::backend::sdl {

// The window stays above its owner (WM_TRANSIENT_FOR), as a dialog, is
// typed as one (_NET_WM_WINDOW_TYPE_DIALOG), and while a modal loop runs
// for it, is modal (_NET_WM_STATE_MODAL). Nothing on drivers but X.
void TellOwner(SDL_Window* pWindow, SDL_Window* pOwner, bool bDialog, bool bModal);

}  // namespace kiv::platform::backend::sdl
