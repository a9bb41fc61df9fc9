// SDL's events as the layer's raw input (screen coordinates, virtual keys,
// UTF-16 text) and as calls on the windows they happened to.

#include <cmath>
#include <iterator>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlKeys.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/base/Utf.h"

namespace kiv::platform::backend::sdl {
namespace {

bool ButtonOf(Uint8 nButton, MouseButton* pOut) {
  switch (nButton) {
    case SDL_BUTTON_LEFT: *pOut = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: *pOut = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: *pOut = MouseButton::Middle; return true;
    default: return false;
  }
}

InputEvent PointerEvent(InputKind kind, POINT pt) {
  InputEvent ev;
  ev.eKind = kind;
  ev.pt = pt;
  return ev;
}

// The modifier keys, whose state SDL releases when the keyboard focus leaves
// a window and presses again when it comes back.
constexpr SDL_Scancode kModifiers[] = {SDL_SCANCODE_LALT,  SDL_SCANCODE_RALT,   SDL_SCANCODE_LCTRL,
                                       SDL_SCANCODE_RCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};

int ModifierIndex(SDL_Scancode sc) {
  for (size_t i = 0; i < std::size(kModifiers); ++i)
    if (kModifiers[i] == sc) return static_cast<int>(i);
  return -1;
}

bool FocusLossQueued() {
  SDL_Event evs[16];
  int n = SDL_PeepEvents(evs, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (evs[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
  return false;
}

}  // namespace

// Without a window manager every window SDL maps takes the focus, which the
// backend gives straight back: SDL's release of the held modifiers before
// the focus goes, and its pressing them again when it comes back, are no
// strokes of the user's (Alt+mnemonic would otherwise end the menu it
// opened). A modifier let go meanwhile is released when a focus comes back.
bool SdlBackend::IsFocusEcho(const SDL_KeyboardEvent& ev) {
  int i = ModifierIndex(ev.keysym.scancode);
  if (i < 0) return false;
  const auto bit = static_cast<uint8_t>(1u << i);
  const bool held = (m_nHeldModifiers & bit) != 0;
  if (ev.type == SDL_KEYDOWN && held && !ev.repeat) return true;
  if (ev.type == SDL_KEYUP && held && FocusLossQueued()) return true;
  m_nHeldModifiers =
      static_cast<uint8_t>(ev.type == SDL_KEYDOWN ? (m_nHeldModifiers | bit) : (m_nHeldModifiers & ~bit));
  return false;
}

bool SdlBackend::ReleaseModifiersLetGo() {
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  bool delivered = false;
  for (size_t i = 0; i < std::size(kModifiers); ++i) {
    const auto bit = static_cast<uint8_t>(1u << i);
    if (!(m_nHeldModifiers & bit) || state[kModifiers[i]]) continue;
    m_nHeldModifiers = static_cast<uint8_t>(m_nHeldModifiers & ~bit);
    SDL_Keysym key{};
    key.scancode = kModifiers[i];
    key.sym = SDL_GetKeyFromScancode(kModifiers[i]);
    VirtualKey vk = VirtualKeyOf(key);
    InputEvent in;
    in.eKind = InputKind::KeyUp;
    in.nVirtualKey = vk.nCode;
    in.bExtendedKey = vk.bExtended;
    Deliver(in);
    delivered = true;
  }
  return delivered;
}

void SdlBackend::Deliver(const InputEvent& ev) {
  if (m_pSink) m_pSink->OnInput(ev);
}

bool SdlBackend::Handle(const SDL_Event& ev) {
  if (ev.type == m_nWakeEvent) {
    m_bWakePending = false;
    return false;
  }
  switch (ev.type) {
    case SDL_WINDOWEVENT: return HandleWindowEvent(ev.window);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return HandleMouse(ev);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(ev.key);
    case SDL_TEXTINPUT: return HandleText(ev.text);
    case SDL_DISPLAYEVENT: RefreshScreen(); return false;
    default: return false;  // SDL_QUIT included: closing is each window's WM_CLOSE
  }
}

bool SdlBackend::HandleWindowEvent(const SDL_WindowEvent& ev) {
  SdlWindow* w = Find(ev.windowID);
  if (!w) return false;
  switch (ev.event) {
    case SDL_WINDOWEVENT_EXPOSED: w->OnExposed(); return true;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: w->OnGeometryChanged(); return true;
    case SDL_WINDOWEVENT_LEAVE: Deliver(PointerEvent(InputKind::MouseLeave, POINT{0, 0})); return true;
    case SDL_WINDOWEVENT_CLOSE:
      if (m_pHost) m_pHost->CloseRequested(w->Hwnd());
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return ReleaseModifiersLetGo();  // the focus itself is settled after the batch
    default: return false;                                              // focus changes are settled after the batch
  }
}

bool SdlBackend::HandleMouse(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEMOTION: {
      SdlWindow* w = Find(ev.motion.windowID);
      if (!w) return false;
      Deliver(PointerEvent(InputKind::MouseMove, w->ToScreen(ev.motion.x, ev.motion.y)));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      SdlWindow* w = Find(ev.wheel.windowID);
      auto delta = static_cast<int>(std::lround(ev.wheel.preciseY * kWheelDelta));
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      if (!w || delta == 0) return false;
      InputEvent in = PointerEvent(InputKind::Wheel, w->ToScreen(ev.wheel.mouseX, ev.wheel.mouseY));
      in.nWheelDelta = delta;
      Deliver(in);
      return true;
    }
    default: {
      SdlWindow* w = Find(ev.button.windowID);
      MouseButton button;
      if (!w || !ButtonOf(ev.button.button, &button)) return false;
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      InputEvent in =
          PointerEvent(down ? InputKind::ButtonDown : InputKind::ButtonUp, w->ToScreen(ev.button.x, ev.button.y));
      in.eButton = button;
      Deliver(in);
      return true;
    }
  }
}

bool SdlBackend::HandleKey(const SDL_KeyboardEvent& ev) {
  m_nKeyMods = ev.keysym.mod;
  if (IsFocusEcho(ev)) return false;
  VirtualKey vk = VirtualKeyOf(ev.keysym);
  if (!vk.nCode) return false;
  InputEvent in;
  in.eKind = ev.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
  in.nVirtualKey = vk.nCode;
  in.bExtendedKey = vk.bExtended;
  // Printable characters come as text events, with the keyboard layout applied.
  if (ev.type == SDL_KEYDOWN && TypesWithoutText(ev.keysym)) in.chCharacter = kDeriveChar;
  Deliver(in);
  return true;
}

bool SdlBackend::HandleText(const SDL_TextInputEvent& ev) {
  // With Ctrl or Alt held the key press itself makes the character (a
  // control code, or WM_SYSCHAR), as on the platform.
  if (m_nKeyMods & (KMOD_CTRL | KMOD_LALT)) return false;
  std::u16string units = Utf8ToUtf16(ev.text);
  for (char16_t unit : units) {
    InputEvent in;
    in.eKind = InputKind::Char;
    in.chCharacter = unit;
    Deliver(in);
  }
  return !units.empty();
}

}  // namespace kiv::platform::backend::sdl
