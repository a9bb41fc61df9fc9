#include "tests/e2e_support/XRoundTrip.h"

#include "platform/backend/Sdl.h"
#include "tests/e2e_support/XvfbTest.h"

// Last: it brings Xlib.
#include "tests/e2e_support/XConnection.h"

namespace kiv::test::e2e {
namespace {

constexpr int kMaxRounds = 1000;  // each dispatches many; a flood of events ends the loop all the same

}  // namespace

bool DispatchAllTheServerSent(HWND hwndShown) {
  Display* pDisplay = XConnectionOf(platform::sdl::WindowOf(hwndShown));
  if (!pDisplay) return false;
  XSync(pDisplay, False);
  SDL_PumpEvents();  // from Xlib's queue, where the round trip left them, into SDL's
  for (int n = 0; n < kMaxRounds; ++n) {
    DispatchPending();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  }
  return true;
}

}  // namespace kiv::test::e2e
