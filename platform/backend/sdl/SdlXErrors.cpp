// A waiting SDL wakes itself by an X event sent to its newest window over a
// second X connection of its own, also for input its own pumping queued.
// When that input destroys the window (a click that closes a popup), the
// server may take the destruction from the main connection first and answer
// the wake with BadWindow, on which Xlib's default handler ends the program.
// A wake that finds no window has nothing left to wake, so that one error is
// dropped; every other error goes on to the handler that was there before.

// Declared in SdlBackend.h, which this file leaves out: Xlib's macros (None,
// Bool, Status) clash with the layer's names.
#include <X11/Xlib.h>

namespace kiv::platform::backend::sdl {
namespace {

// The core protocol's SendEvent request (its protocol header clashes with
// the layer's BOOL).
constexpr unsigned char kSendEventRequest = 25;

XErrorHandler g_pPrevious = nullptr;

int OnXError(Display* pDisplay, XErrorEvent* pError) {
  if (pError->error_code == BadWindow && pError->request_code == kSendEventRequest) return 0;
  return g_pPrevious ? g_pPrevious(pDisplay, pError) : 0;
}

}  // namespace

void ToleratePassingXErrors() {
  XErrorHandler previous = XSetErrorHandler(OnXError);
  if (previous != OnXError) g_pPrevious = previous;
}

}  // namespace kiv::platform::backend::sdl
