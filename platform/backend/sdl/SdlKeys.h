#pragma once
// SDL's keys as the layer's virtual-key codes: letters by what the layout
// types (as the platform does), every other key by its place on the keyboard.

#include <SDL.h>

#include "platform/base/Types.h"

namespace kiv::platform::backend::sdl {

struct VirtualKey {
  UINT nCode = 0;          // 0: a key the layer has no code for
  bool bExtended = false;  // the extended-key flag of the key messages
};

VirtualKey VirtualKeyOf(const SDL_Keysym& key);

// What a key press types when no SDL text event will follow it (Enter, Tab,
// Backspace, Escape, anything with Ctrl or Alt held): the windowing module
// derives it, as TranslateMessage does.
bool TypesWithoutText(const SDL_Keysym& key);

}  // namespace kiv::platform::backend::sdl
