// An X protocol error answers one request that failed, and any request may:
// a window another client controls (the window manager's frame, a window
// already destroyed, one not yet viewable) can refuse what is asked of it
// at any time, SDL's own requests included (the input focus of a window
// the window manager has not yet mapped, a wake sent to a window gone).
// None of them ends the program: each is written to the debug output with
// the request and the resource it named, and the program goes on. A lost
// connection to the display is no protocol error: Xlib's I/O error handler
// still ends the program then.

#include <cstdio>

#include "platform/sys/DebugOutput.h"

// Last, and no SdlBackend.h, which declares RecordXErrors: Xlib's macros
// (None, Bool, Status) clash with the layer's names.
#include <X11/Xlib.h>

namespace kiv::platform::backend::sdl {
namespace {

// Core requests have their names in Xlib's error database; an extension's
// minor request is told by its number.
void RequestName(Display* pDisplay, const XErrorEvent& error, char* pName, int cbName) {
  char key[16];
  std::snprintf(key, sizeof key, "%u", error.request_code);
  XGetErrorDatabaseText(pDisplay, "XRequest", key, "", pName, cbName);
  if (!*pName) std::snprintf(pName, static_cast<size_t>(cbName), "extension request");
}

// Nothing here may send a request: Xlib forbids it inside the handler.
int RecordXError(Display* pDisplay, XErrorEvent* pError) {
  char text[128] = "";
  XGetErrorText(pDisplay, pError->error_code, text, sizeof text);
  char request[64] = "";
  RequestName(pDisplay, *pError, request, sizeof request);
  char line[320];
  std::snprintf(line, sizeof line, "kiv: X request %s (%u.%u) on 0x%lx failed: %s; the program goes on\n", request,
                pError->request_code, pError->minor_code, pError->resourceid, text);
  OutputDebugStringA(line);
  return 0;
}

}  // namespace

void RecordXErrors() { XSetErrorHandler(RecordXError); }

}  // namespace kiv::platform::backend::sdl
