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
// The X window a DestroyNotify reports (0: the event is none).
unsigned long DestroyedWindow(const SDL_SysWMmsg* msg);
// Tells SDL that the window of a DestroyNotify is unmapped: the server says
// nothing of it for a window destroyed with its parent, and SDL waits for
// ever for the unmapping of a window it hides or destroys while it takes it
// for mapped.
void TellSdlUnmapped(const SDL_SysWMmsg* msg);

}  // namespace kiv::platform::backend::sdl
