// SDL's events as the layer's raw input (screen coordinates, virtual keys,
// UTF-16 text) and as calls on the windows they happened to.

#include <algorithm>
#include <bitset>
#include <cmath>
#include <iterator>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlKeys.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/backend/sdl/SdlXKeys.h"
#include "platform/backend/sdl/SdlXWindow.h"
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

InputEvent PointerEvent(InputKind kind, POINT pt, HWND hwndTop = nullptr) {
  InputEvent ev;
  ev.eKind = kind;
  ev.pt = pt;
  ev.hwnd = hwndTop;
  return ev;
}

// The modifier keys, whose state SDL releases when the keyboard focus leaves
// a window and presses again when it comes back; with the SDL_Keymod bit of each.
constexpr SDL_Scancode kModifiers[] = {SDL_SCANCODE_LALT,  SDL_SCANCODE_RALT,   SDL_SCANCODE_LCTRL,
                                       SDL_SCANCODE_RCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
constexpr Uint16 kModifierMods[] = {KMOD_LALT, KMOD_RALT, KMOD_LCTRL, KMOD_RCTRL, KMOD_LSHIFT, KMOD_RSHIFT};

int ModifierIndex(SDL_Scancode sc) {
  for (size_t i = 0; i < std::size(kModifiers); ++i)
    if (kModifiers[i] == sc) return static_cast<int>(i);
  return -1;
}

// A key that works as one of the modifiers, by what the layout makes of it:
// the X server's events are told apart the same way.
bool IsModifierKey(const SDL_Keysym& key) {
  for (SDL_Scancode sc : kModifiers)
    if (key.sym == SDL_SCANCODE_TO_KEYCODE(sc)) return true;
  return false;
}

bool FocusLossQueued() {
  SDL_Event evs[16];
  int n = SDL_PeepEvents(evs, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (evs[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
  return false;
}

std::bitset<SDL_NUM_SCANCODES> ModifiersDownForSdl() {
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  std::bitset<SDL_NUM_SCANCODES> down;
  for (SDL_Scancode sc : kModifiers) down.set(sc, state[sc] != 0);
  return down;
}

}  // namespace

// On X the geometry of a window is the server's configure events' alone
// (SDL reports a move only when it differs from the last one it saw), and
// taken once the batch is read. A focus event may be one SDL takes no
// notice of (SdlFocus.cpp).
bool SdlBackend::HandleXEvent(const SDL_SysWMEvent& ev) {
  if (XConfigure configure; ReadConfigure(ev.msg, &configure)) {
    SdlWindow* w = FindX(configure.nWindow);
    if (!w) return false;
    w->OnConfigured(configure);
    if (std::find(m_configured.begin(), m_configured.end(), configure.nWindow) == m_configured.end())
      m_configured.push_back(configure.nWindow);
    return false;
  }
  if (unsigned long nReparented = ReparentedWindow(ev.msg)) {
    if (SdlWindow* w = FindX(nReparented)) w->OnReparented();
    return false;
  }
  if (IsFocusNews(ev.msg)) {
    m_focus.FocusEventCame();
    return false;
  }
  if (unsigned long nDestroyed = DestroyedWindow(ev.msg)) {
    // Our own windows are forgotten before SDL destroys them: another program did this.
    SdlWindow* w = FindX(nDestroyed);
    if (!w) return false;
    TellSdlUnmapped(ev.msg);
    if (m_pHost) m_pHost->Destroyed(w->Hwnd());  // which may destroy w
    return true;
  }
  return HandleXKeys(ev);
}

bool SdlBackend::TakeConfigured() {
  const bool any = !m_configured.empty();
  for (unsigned long nWindow : m_configured)
    if (SdlWindow* w = FindX(nWindow)) w->TakeConfigured();
  m_configured.clear();
  return any;
}

// On X the server's own key events tell the modifier keys' strokes: SDL's
// key events for them, with the ones it makes up around every move of the
// focus, are not passed on. Without a window manager every window SDL maps
// takes the focus, which the backend gives straight back; Alt+mnemonic would
// otherwise end the menu it opened by a made-up lone Alt.
bool SdlBackend::HandleXKeys(const SDL_SysWMEvent& ev) {
  const XKeyNews news = ReadXKeyNews(ev.msg);
  switch (news.eKind) {
    case XKeyNews::Kind::Press: return StrokeModifier(news.eModifier, true);
    case XKeyNews::Kind::Release: return StrokeModifier(news.eModifier, false);
    case XKeyNews::Kind::KeyMap: return ReleaseModifiersUp(news.held);  // let go while the focus was away
    default: return false;
  }
}

// A press of a held key is the server's repeat (SDL asks for repeats
// without releases between them); a release of a key the layer was not
// told of (pressed while another program had the focus) is nothing to it.
bool SdlBackend::StrokeModifier(SDL_Scancode eModifier, bool bDown) {
  const int i = ModifierIndex(eModifier);
  if (i < 0) return false;
  const auto bit = static_cast<uint8_t>(1u << i);
  if (!bDown && !(m_nHeldModifiers & bit)) return false;
  m_nHeldModifiers = static_cast<uint8_t>(bDown ? (m_nHeldModifiers | bit) : (m_nHeldModifiers & ~bit));
  SDL_Keysym key{};
  key.scancode = eModifier;
  key.sym = SDL_GetKeyFromScancode(eModifier);
  key.mod = static_cast<Uint16>(SDL_GetModState());
  Deliver(KeyInput(key, bDown));
  return true;
}

// Where the server's key events are not read (every driver but X: Wayland),
// SDL's release of the held modifiers before the focus goes, and its
// pressing them again when it comes back, are told by their order among
// SDL's events. A modifier let go meanwhile is released when a focus comes
// back.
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

bool SdlBackend::ReleaseModifiersUp(const std::bitset<SDL_NUM_SCANCODES>& down) {
  bool delivered = false;
  for (SDL_Scancode sc : kModifiers)
    if (!down.test(sc)) delivered |= StrokeModifier(sc, false);
  return delivered;
}

// The modifiers as the layer was told of them, when that follows the
// server: SDL's own state has its made-up strokes in it.
Uint16 SdlBackend::ModsOf(const SDL_Keysym& key) const {
  if (!m_bXEventsDirect) return key.mod;
  auto mods = static_cast<Uint16>(key.mod & ~(KMOD_CTRL | KMOD_SHIFT | KMOD_ALT));
  for (size_t i = 0; i < std::size(kModifiers); ++i)
    if (m_nHeldModifiers & (1u << i)) mods = static_cast<Uint16>(mods | kModifierMods[i]);
  return mods;
}

InputEvent SdlBackend::KeyInput(const SDL_Keysym& key, bool bDown) const {
  SDL_Keysym held = key;
  held.mod = ModsOf(key);
  VirtualKey vk = VirtualKeyOf(held);
  InputEvent in;
  in.eKind = bDown ? InputKind::KeyDown : InputKind::KeyUp;
  in.nVirtualKey = vk.nCode;
  in.bExtendedKey = vk.bExtended;
  // Printable characters come as text events, with the keyboard layout applied.
  if (bDown && TypesWithoutText(held)) in.chCharacter = kDeriveChar;
  return in;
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
    case SDL_SYSWMEVENT: return m_bXEventsDirect && HandleXEvent(ev.syswm);
    case SDL_DISPLAYEVENT: RefreshScreen(); return false;
    default: return false;  // SDL_QUIT included: closing is each window's WM_CLOSE
  }
}

bool SdlBackend::HandleWindowEvent(const SDL_WindowEvent& ev) {
  SdlWindow* w = Find(ev.windowID);
  if (!w) return false;
  switch (ev.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      OnViewable(w);
      w->OnExposed();
      return true;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (m_bXEventsDirect) return false;  // the server's configure events tell it
      w->OnGeometryChanged();
      return true;
    case SDL_WINDOWEVENT_LEAVE: Deliver(PointerEvent(InputKind::MouseLeave, POINT{0, 0})); return true;
    case SDL_WINDOWEVENT_CLOSE:
      if (m_pHost) m_pHost->CloseRequested(w->Hwnd());
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:  // the focus itself is settled after the batch
      return !m_bXEventsDirect && ReleaseModifiersUp(ModifiersDownForSdl());
    default: return false;  // focus changes are settled after the batch
  }
}

bool SdlBackend::HandleMouse(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEMOTION: {
      SdlWindow* w = Find(ev.motion.windowID);
      if (!w) return false;
      Deliver(PointerEvent(InputKind::MouseMove, w->ToScreen(ev.motion.x, ev.motion.y), w->Hwnd()));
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
      if (down) w->OnPressed();
      InputEvent in = PointerEvent(down ? InputKind::ButtonDown : InputKind::ButtonUp,
                                   w->ToScreen(ev.button.x, ev.button.y), w->Hwnd());
      in.eButton = button;
      Deliver(in);
      return true;
    }
  }
}

bool SdlBackend::HandleKey(const SDL_KeyboardEvent& ev) {
  m_nKeyMods = ModsOf(ev.keysym);
  // With the server's key events, SDL's own of the modifier keys are all passed over.
  if (m_bXEventsDirect ? IsModifierKey(ev.keysym) : IsFocusEcho(ev)) return false;
  InputEvent in = KeyInput(ev.keysym, ev.type == SDL_KEYDOWN);
  if (!in.nVirtualKey) return false;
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
