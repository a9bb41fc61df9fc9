#pragma once
// What tests of real windows can ask of the SDL backend.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

struct SDL_Window;

namespace kiv::platform::sdl {

// True when the SDL backend is the one in force.
bool IsActive();

// The SDL window that shows a top-level window; null while it has not shown
// yet, or for a child window.
SDL_Window* WindowOf(HWND hwnd);

// What the window answers SDL's hit test at a point of its SDL window (an
// SDL_HitTestResult).
int HitTestAt(HWND hwnd, POINT ptWindow);

}  // namespace kiv::platform::sdl
