#pragma once
// What the X server says of an SDL window (SdlXWindow.cpp), in terms free
// of Xlib's: its macros clash with the layer's names. On other drivers SDL's
// own view is all there is.

#include <SDL.h>

struct SDL_SysWMinfo;

namespace kiv::platform::backend::sdl {

// SDL's X11 information of the window (SDL_syswm.h); false on drivers but X.
bool X11InfoOf(SDL_Window* pWindow, SDL_SysWMinfo* pInfo);

// The window's X id; 0 on drivers but X.
unsigned long XIdOf(SDL_Window* pWindow);
// Whether the window and every ancestor are mapped, as the input focus
// needs; true on drivers but X.
bool IsViewableWindow(SDL_Window* pWindow);
// Where the window's own area is on the screen, inside any frame the window
// manager put around it; false on drivers but X, or when the server cannot say.
bool ServerPosition(SDL_Window* pWindow, int* pX, int* pY);
// The X window whose geometry a window-system event reports (0: the event is
// no ConfigureNotify).
unsigned long ConfiguredWindow(const SDL_SysWMmsg* msg);

}  // namespace kiv::platform::backend::sdl
