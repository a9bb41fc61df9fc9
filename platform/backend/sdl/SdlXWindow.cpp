// The X server's own view of a window. SDL's position of a window is the
// last one its configure events told it of, and it tells of a move only
// when a configure event differs from the one before, the first compared
// with zero: a window placed at creation and moved to (0,0) from outside
// stays where SDL last saw it. The server always knows.

#include "platform/backend/sdl/SdlXWindow.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace kiv::platform::backend::sdl {
namespace {

// Off X this stays null and 0, so the functions below test pDisplay before any Xlib call; 0 is no
// window's id on the server.
struct XOf {
  Display* pDisplay = nullptr;
  Window window = 0;
};

XOf XOfWindow(SDL_Window* pWindow) {
  SDL_SysWMinfo info;
  if (!pWindow || !X11InfoOf(pWindow, &info)) return {};
  return XOf{info.info.x11.display, info.info.x11.window};
}

}  // namespace

// SDL fills the struct only if it already holds the caller's SDL version, so SDL_VERSION has to
// come first. Read *pInfo only after a true result.
bool X11InfoOf(SDL_Window* pWindow, SDL_SysWMinfo* pInfo) {
  SDL_VERSION(&pInfo->version);
  return SDL_GetWindowWMInfo(pWindow, pInfo) == SDL_TRUE && pInfo->subsystem == SDL_SYSWM_X11;
}

unsigned long XIdOf(SDL_Window* pWindow) { return XOfWindow(pWindow).window; }

bool IsViewableWindow(SDL_Window* pWindow) {
  const XOf x = XOfWindow(pWindow);
  // Without an X server there is no map state to wait for, so the window counts as viewable.
  if (!x.pDisplay) return true;
  XWindowAttributes attrs;
  // IsViewable needs every ancestor mapped too: a mapped window inside a frame that is not yet
  // mapped is still unviewable.
  return XGetWindowAttributes(x.pDisplay, x.window, &attrs) && attrs.map_state == IsViewable;
}

// Translates the window's own corner (0,0) into root coordinates in a round trip, so the result
// holds however deep a window manager has nested the window. *pX and *pY count only on true.
bool ServerPosition(SDL_Window* pWindow, int* pX, int* pY) {
  const XOf x = XOfWindow(pWindow);
  Window child = 0;
  return x.pDisplay &&
         XTranslateCoordinates(x.pDisplay, x.window, DefaultRootWindow(x.pDisplay), 0, 0, pX, pY, &child) == True;
}

bool ReadConfigure(const SDL_SysWMmsg* msg, XConfigure* pOut) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != ConfigureNotify) return false;
  // A real event gives x and y relative to the parent, which is the frame once the window is
  // reparented; one sent by the window manager gives root coordinates. The send_event flag goes
  // along so that the caller can tell them apart.
  const XConfigureEvent& ev = msg->msg.x11.event.xconfigure;
  *pOut = XConfigure{ev.window, ev.send_event != 0, ev.x, ev.y, ev.width, ev.height};
  return true;
}

unsigned long ReparentedWindow(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != ReparentNotify) return 0;
  return msg->msg.x11.event.xreparent.window;
}

bool IsFocusNews(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return false;
  return msg->msg.x11.event.type == FocusIn || msg->msg.x11.event.type == FocusOut;
}

// With a focus window set, the chain is that window alone, or empty for no focus. In PointerRoot
// mode keys go to the window under the pointer, so the chain runs from the outermost inwards: over
// a framed window, first the frame, then its client.
std::vector<unsigned long> PointerFocusChain(SDL_Window* pAny, bool* pByPointer) {
  const XOf x = XOfWindow(pAny);
  std::vector<unsigned long> chain;
  *pByPointer = false;
  if (!x.pDisplay) return chain;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(x.pDisplay, &focus, &revert);
  *pByPointer = focus == PointerRoot;
  if (focus != PointerRoot) {
    if (focus != 0) chain.push_back(focus);
    return chain;
  }
  constexpr int kMaxDepth = 4;  // the root, a frame, its client: deeper is no top-level window
  Window at = DefaultRootWindow(x.pDisplay);
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    // Child is 0 once the pointer is in no deeper window, which ends the descent.
    if (!XQueryPointer(x.pDisplay, at, &root, &child, &rx, &ry, &wx, &wy, &mask) || child == 0) break;
    chain.push_back(child);
    at = child;
  }
  return chain;
}

std::vector<unsigned long> ReadXProperty(Display* pDisplay, unsigned long nWindow, const char* psName,
                                         unsigned long nType) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* pData = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(pDisplay, nWindow, XInternAtom(pDisplay, psName, False), 0, kMaxPropertyItems, False, nType,
                         &actual, &format, &count, &after, &pData) == Success &&
      pData && format == 32) {
    // Xlib hands out 32-bit items as an array of longs, 8 bytes each on 64-bit Linux, so the cast
    // must not be to a 32-bit type. An absent property, or one of another type or format, gives an
    // empty vector.
    const auto* pItems = reinterpret_cast<const unsigned long*>(pData);
    items.assign(pItems, pItems + count);
  }
  if (pData) XFree(pData);
  return items;
}

void SetNoUserTime(SDL_Window* pWindow, bool bNone) {
  const XOf x = XOfWindow(pWindow);
  if (!x.pDisplay) return;
  const Atom time = XInternAtom(x.pDisplay, "_NET_WM_USER_TIME", False);
  // A user time of 0 asks the manager not to focus the window as it maps; having no property makes
  // no such request, so taking it back means deleting it.
  if (!bNone) {
    XDeleteProperty(x.pDisplay, x.window, time);
    return;
  }
  const long zero = 0;
  XChangeProperty(x.pDisplay, x.window, time, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&zero), 1);
}

namespace {

// The check window names itself while its manager runs; a gone one is an
// error that SdlXErrors.cpp records, and no property.
bool ManagerRuns(Display* pDisplay) {
  // The root's property can outlive the manager that wrote it, so the window it names must also
  // point to itself.
  const std::vector<unsigned long> check =
      ReadXProperty(pDisplay, DefaultRootWindow(pDisplay), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  const std::vector<unsigned long> self = ReadXProperty(pDisplay, check.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  return !self.empty() && self.front() == check.front();
}

}  // namespace

bool ManagerHonoursUserTime(SDL_Window* pAny) {
  const XOf x = XOfWindow(pAny);
  // A departed manager can leave its _NET_SUPPORTED list on the root as well, so the list counts
  // only while a manager runs.
  if (!x.pDisplay || !ManagerRuns(x.pDisplay)) return false;
  const std::vector<unsigned long> supported =
      ReadXProperty(x.pDisplay, DefaultRootWindow(x.pDisplay), "_NET_SUPPORTED", XA_ATOM);
  const Atom time = XInternAtom(x.pDisplay, "_NET_WM_USER_TIME", False);
  return std::find(supported.begin(), supported.end(), time) != supported.end();
}

unsigned long DestroyedWindow(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != DestroyNotify) return 0;
  return msg->msg.x11.event.xdestroywindow.window;
}

// Reads msg unchecked: call it only for a message from which DestroyedWindow returned a window.
void TellSdlUnmapped(const SDL_SysWMmsg* msg) {
  const XDestroyWindowEvent& destroyed = msg->msg.x11.event.xdestroywindow;
  XEvent ev{};
  ev.xunmap.type = UnmapNotify;
  ev.xunmap.display = destroyed.display;
  // This field lies where xany.window does, by which SDL finds the window an event belongs to.
  ev.xunmap.event = destroyed.window;
  ev.xunmap.window = destroyed.window;
  // Put at the head of Xlib's queue, the made-up event is the next one the pump reads, and SDL
  // handles it like the server's own.
  XPutBackEvent(destroyed.display, &ev);
  SDL_PumpEvents();
}

}  // namespace kiv::platform::backend::sdl
