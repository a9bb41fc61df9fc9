#pragma once
// Windows the pointer passes through (SdlXInputShape.cpp), in terms free of
// Xlib's: its macros clash with the layer's names.

#include <SDL.h>

namespace kiv::platform::backend::sdl {

// The window takes no pointer input: the server gives the pointer, its
// moves, clicks and crossings to whatever lies beneath it. Nothing on
// drivers but X, or where the server has no input shapes.
void LetPointerThrough(SDL_Window* pWindow);

}  // namespace kiv::platform::backend::sdl
