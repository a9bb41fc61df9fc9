#include "platform/backend/sdl/SdlKeys.h"

#include "platform/base/VirtualKeys.h"

namespace kiv::platform::backend::sdl {
namespace {

// Codes the windowing module does not name.
constexpr UINT kVkF13 = 0x7C;
constexpr UINT kVkOem102 = 0xE2;

struct Entry {
  SDL_Scancode eScan;
  UINT nCode;
  bool bExtended;
};

constexpr Entry kKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, false},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, false},
    {SDL_SCANCODE_TAB, VK_TAB, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, false},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, false},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, false},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, false},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, false},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, false},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5, false},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, false},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, false},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, false},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, false},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, false},
    {SDL_SCANCODE_SLASH, VK_OEM_2, false},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkOem102, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, false},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, true},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, false},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, false},
    {SDL_SCANCODE_INSERT, VK_INSERT, true},
    {SDL_SCANCODE_HOME, VK_HOME, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, true},
    {SDL_SCANCODE_DELETE, VK_DELETE, true},
    {SDL_SCANCODE_END, VK_END, true},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, true},
    {SDL_SCANCODE_LEFT, VK_LEFT, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, true},
    {SDL_SCANCODE_UP, VK_UP, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, true},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, true},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, false},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, true},
    {SDL_SCANCODE_APPLICATION, VK_APPS, true},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, false},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_LALT, VK_MENU, false},
    {SDL_SCANCODE_LGUI, VK_LWIN, true},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, true},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_RALT, VK_MENU, true},
    {SDL_SCANCODE_RGUI, VK_RWIN, true},
};

// The keypad without Num Lock moves the caret, as the platform's keypad does.
VirtualKey Keypad(SDL_Scancode scan, bool numLock) {
  static constexpr UINT kNavigation[] = {VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,  VK_CLEAR,
                                         VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR, VK_INSERT};
  int index = scan - SDL_SCANCODE_KP_1;  // KP_1 ... KP_9, then KP_0
  if (numLock) return VirtualKey{static_cast<UINT>(index == 9 ? VK_NUMPAD0 : VK_NUMPAD0 + 1 + index), false};
  return VirtualKey{kNavigation[index], false};
}

}  // namespace

VirtualKey VirtualKeyOf(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return VirtualKey{static_cast<UINT>('A' + (key.sym - SDLK_a)), false};
  SDL_Scancode scan = key.scancode;
  if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z)
    return VirtualKey{static_cast<UINT>('A' + (scan - SDL_SCANCODE_A)), false};
  if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9)
    return VirtualKey{static_cast<UINT>('1' + (scan - SDL_SCANCODE_1)), false};
  if (scan == SDL_SCANCODE_0) return VirtualKey{'0', false};
  if (scan >= SDL_SCANCODE_F1 && scan <= SDL_SCANCODE_F12)
    return VirtualKey{static_cast<UINT>(VK_F1 + (scan - SDL_SCANCODE_F1)), false};
  if (scan >= SDL_SCANCODE_F13 && scan <= SDL_SCANCODE_F24)
    return VirtualKey{static_cast<UINT>(kVkF13 + (scan - SDL_SCANCODE_F13)), false};
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_0) return Keypad(scan, (key.mod & KMOD_NUM) != 0);
  if (scan == SDL_SCANCODE_KP_PERIOD)
    return VirtualKey{static_cast<UINT>((key.mod & KMOD_NUM) ? VK_DECIMAL : VK_DELETE), false};
  for (const Entry& e : kKeys)
    if (e.eScan == scan) return VirtualKey{e.nCode, e.bExtended};
  return VirtualKey{};
}

bool TypesWithoutText(const SDL_Keysym& key) {
  if ((key.mod & KMOD_CTRL) || (key.mod & KMOD_LALT)) return true;
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_TAB:
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_ESCAPE: return true;
    default: return false;
  }
}

}  // namespace kiv::platform::backend::sdl
