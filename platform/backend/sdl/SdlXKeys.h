#pragma once
// The X server's key events behind SDL's (SdlXKeys.cpp), in terms free of
// Xlib's: its macros (None, Bool, Status) clash with the layer's names.

#include <SDL.h>

#include <bitset>

namespace kiv::platform::backend::sdl {

// What one of SDL's window-system events says of the modifier keys.
struct XKeyNews {
  enum class Kind : unsigned char { Nothing, Press, Release, KeyMap };
  Kind eKind = Kind::Nothing;
  SDL_Scancode eModifier = SDL_SCANCODE_UNKNOWN;  // Press, Release: the modifier key
  std::bitset<SDL_NUM_SCANCODES> held;            // KeyMap: the modifier keys down as the focus came
};

// Has SDL pass on the X server's key, geometry, focus and destroy events
// as SDL_SYSWMEVENT; false when SDL does not run on X.
bool ReadXEventsDirectly();
XKeyNews ReadXKeyNews(const SDL_SysWMmsg* msg);

}  // namespace kiv::platform::backend::sdl
