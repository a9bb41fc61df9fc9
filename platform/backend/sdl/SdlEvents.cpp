// SDL's events as the layer's raw input (screen coordinates, virtual keys,
// UTF-16 text) and as calls on the windows they happened to.

#include <cmath>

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

}  // namespace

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
    default: return false;  // focus changes are settled after the batch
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
