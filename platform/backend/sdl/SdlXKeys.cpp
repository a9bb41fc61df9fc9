// The X server's own key events behind SDL's. SDL makes up strokes of the
// modifier keys whenever the keyboard focus moves between windows: it lets
// go of every held key when a window loses the focus and presses the held
// modifiers again, as the server reports them at that moment, when one
// gains it. The server's KeyPress and KeyRelease events are the user's
// strokes alone, and its KeymapNotify after each FocusIn tells which keys
// were down when the focus came, in the order of the other events.

#include "platform/backend/sdl/SdlXKeys.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace kiv::platform::backend::sdl {

namespace {

// The modifier a key is by its unshifted symbol, as SDL names the key by it
// (a key's SDL_Keycode comes from the same symbol); SDL_SCANCODE_UNKNOWN for
// every other key.
SDL_Scancode ModifierOf(Display* pDisplay, unsigned int nKeycode) {
  switch (XkbKeycodeToKeysym(pDisplay, static_cast<KeyCode>(nKeycode), 0, 0)) {
    case XK_Alt_L: return SDL_SCANCODE_LALT;
    case XK_Alt_R:
    case XK_ISO_Level3_Shift: return SDL_SCANCODE_RALT;
    case XK_Control_L: return SDL_SCANCODE_LCTRL;
    case XK_Control_R: return SDL_SCANCODE_RCTRL;
    case XK_Shift_L: return SDL_SCANCODE_LSHIFT;
    case XK_Shift_R: return SDL_SCANCODE_RSHIFT;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

XKeyNews HeldIn(const XKeymapEvent& ev) {
  XKeyNews news;
  news.eKind = XKeyNews::Kind::KeyMap;
  for (unsigned int code = 0; code < 8 * sizeof ev.key_vector; ++code) {
    if (!(ev.key_vector[code / 8] & (1 << (code % 8)))) continue;
    SDL_Scancode modifier = ModifierOf(ev.display, code);
    if (modifier != SDL_SCANCODE_UNKNOWN) news.held.set(modifier);
  }
  return news;
}

bool IsKeyNews(const XEvent& ev) { return ev.type == KeyPress || ev.type == KeyRelease || ev.type == KeymapNotify; }

// Only the key, configure, reparent, focus and destroy events
// (SdlXWindow.cpp) are wanted of the window system's; the rest would double
// SDL's queue for nothing.
int KeepWantedXEvents(void*, SDL_Event* pEvent) {
  if (pEvent->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* msg = pEvent->syswm.msg;
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& ev = msg->msg.x11.event;
  return IsKeyNews(ev) || ev.type == ConfigureNotify || ev.type == ReparentNotify || ev.type == FocusIn ||
                 ev.type == FocusOut || ev.type == DestroyNotify
             ? 1
             : 0;
}

}  // namespace

bool ReadXEventsDirectly() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  SDL_SetEventFilter(KeepWantedXEvents, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

XKeyNews ReadXKeyNews(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return XKeyNews{};
  const XEvent& ev = msg->msg.x11.event;
  if (ev.type == KeymapNotify) return HeldIn(ev.xkeymap);
  if (ev.type != KeyPress && ev.type != KeyRelease) return XKeyNews{};
  XKeyNews news;
  news.eModifier = ModifierOf(ev.xkey.display, ev.xkey.keycode);
  if (news.eModifier != SDL_SCANCODE_UNKNOWN)
    news.eKind = ev.type == KeyPress ? XKeyNews::Kind::Press : XKeyNews::Kind::Release;
  return news;
}

}  // namespace kiv::platform::backend::sdl
