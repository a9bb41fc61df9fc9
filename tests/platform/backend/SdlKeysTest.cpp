// SDL's keys as virtual keys: letters as the layout types them, everything
// else by its place, the keypad with and without Num Lock, the extended-key
// flag, and which presses make their character without a text event.

#include <gtest/gtest.h>

#include "platform/Win.h"
#include "platform/backend/sdl/SdlKeys.h"

namespace kiv::test {
namespace {

using platform::backend::sdl::TypesWithoutText;
using platform::backend::sdl::VirtualKeyOf;

SDL_Keysym Key(SDL_Scancode scan, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scan;
  k.sym = sym;
  k.mod = mod;
  return k;
}

TEST(SdlKeys, MapToVirtualKeys) {
  struct Case {
    const char* name;
    SDL_Keysym key;
    UINT vk;
    bool extended;
  } cases[] = {
      {"a letter", Key(SDL_SCANCODE_A, SDLK_a), 'A', false},
      {"a letter where the layout moved it", Key(SDL_SCANCODE_Q, SDLK_a), 'A', false},
      {"a digit whatever the layout types", Key(SDL_SCANCODE_1, '&'), '1', false},
      {"a letter the layout has not", Key(SDL_SCANCODE_SEMICOLON, 0xF6), VK_OEM_1, false},
      {"a function key", Key(SDL_SCANCODE_F10, SDLK_F10), VK_F10, false},
      {"a high function key", Key(SDL_SCANCODE_F13, SDLK_F13), 0x7C, false},
      {"the keypad with Num Lock", Key(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), VK_NUMPAD0 + 7, false},
      {"keypad 0 with Num Lock", Key(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM), VK_NUMPAD0, false},
      {"the keypad without Num Lock", Key(SDL_SCANCODE_KP_7, SDLK_KP_7), VK_HOME, false},
      {"keypad 5 without Num Lock", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), VK_CLEAR, false},
      {"the keypad point without Num Lock", Key(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), VK_DELETE, false},
      {"the keypad's Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), VK_RETURN, true},
      {"an arrow", Key(SDL_SCANCODE_LEFT, SDLK_LEFT), VK_LEFT, true},
      {"the left Shift", Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), VK_SHIFT, false},
      {"the right Ctrl", Key(SDL_SCANCODE_RCTRL, SDLK_RCTRL), VK_CONTROL, true},
      {"the right Alt", Key(SDL_SCANCODE_RALT, SDLK_RALT), VK_MENU, true},
      {"a key with no code", Key(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto vk = VirtualKeyOf(c.key);
    EXPECT_EQ(vk.nCode, c.vk);
    EXPECT_EQ(vk.bExtended, c.extended);
  }
}

TEST(SdlKeys, ControlKeysAndShortcutsMakeTheirOwnCharacters) {
  EXPECT_TRUE(TypesWithoutText(Key(SDL_SCANCODE_RETURN, SDLK_RETURN)));
  EXPECT_TRUE(TypesWithoutText(Key(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)));
  EXPECT_TRUE(TypesWithoutText(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)));
  EXPECT_TRUE(TypesWithoutText(Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL)));
  EXPECT_TRUE(TypesWithoutText(Key(SDL_SCANCODE_F, SDLK_f, KMOD_LALT)));
  EXPECT_FALSE(TypesWithoutText(Key(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT)));
  EXPECT_FALSE(TypesWithoutText(Key(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT)));  // AltGr types through the layout
}

}  // namespace
}  // namespace kiv::test
