// Starting SDL for the layer: only on the display that the environment
// names, and never on a driver that shows nothing; otherwise the headless
// backend runs, with a message when SDL was asked for or failed, and the
// reason handed back for the program to read.

#include "platform/backend/sdl/SdlStart.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backend/sdl/SdlBackend.h"

namespace kiv::platform::backend::sdl {
namespace {

bool IsSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL falls back to drivers that show nothing; a display that cannot be
// opened must fail instead.
bool ShowsWindows(const char* driver) {
  std::string_view d = driver ? driver : "";
  return !d.empty() && d != "offscreen" && d != "dummy" && d != "evdev";
}

// SDL's driver for the display that the environment names (SDL_VIDEODRIVER
// still decides when it is set).
void PreferTheNamedDisplay() {
  bool x11 = IsSet("DISPLAY"), wayland = IsSet("WAYLAND_DISPLAY");
  if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
}

void SetHints() {
  // The layer owns the process's signals and draws in software.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click that activates a window is still a click; WM_MOUSEACTIVATE decides.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  PreferTheNamedDisplay();
}

}  // namespace

BackendMade CreateSdlBackend() {
  const char* wanted = std::getenv("KIV_PLATFORM");
  bool asked = wanted && std::string_view(wanted) == "sdl";
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    const char* why = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    if (asked) std::fprintf(stderr, "kiv: KIV_PLATFORM=sdl, but %s; using headless\n", why);
    return {nullptr, why};
  }
  SetHints();
  bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!started || !ShowsWindows(SDL_GetCurrentVideoDriver()) || SDL_GetNumVideoDisplays() < 1) {
    const std::string why = std::string("SDL could not start on the display (") +
                            (started ? "no driver that shows windows" : SDL_GetError()) + ")";
    std::fprintf(stderr, "kiv: %s; using headless\n", why.c_str());
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {nullptr, why};
  }
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") RecordXErrors();
  return {std::make_unique<SdlBackend>(), ""};
}

}  // namespace kiv::platform::backend::sdl
