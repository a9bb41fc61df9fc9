#pragma once
// What the X server says of an SDL window (SdlXWindow.cpp), in terms free
// of Xlib's: its macros clash with the layer's names. On other drivers SDL's
// own view is all there is.

#include <SDL.h>

#include <vector>

struct SDL_SysWMinfo;
struct _XDisplay;

namespace kiv::platform::backend::sdl {

// SDL's X11 information of the window (SDL_syswm.h); false on drivers but X.
bool X11InfoOf(SDL_Window* pWindow, SDL_SysWMinfo* pInfo);

// A window's property of 32-bit items (windows, atoms, cardinals: Xlib
// hands them out as longs) of the type asked for; empty when the window has
// none, or is gone. A longer property is cut at kMaxPropertyItems.
inline constexpr long kMaxPropertyItems = 1024;
std::vector<unsigned long> ReadXProperty(_XDisplay* pDisplay, unsigned long nWindow, const char* psName,
                                         unsigned long nType);

// The window's X id; 0 on drivers but X.
unsigned long XIdOf(SDL_Window* pWindow);
// Whether the window and every ancestor are mapped, as the input focus
// needs; true on drivers but X.
bool IsViewableWindow(SDL_Window* pWindow);
// Where the window's own area is on the screen, inside any frame the window
// manager put around it; false on drivers but X, or when the server cannot say.
bool ServerPosition(SDL_Window* pWindow, int* pX, int* pY);
// What a ConfigureNotify tells of a window. The window manager's synthetic
// one has the place on the screen (ICCCM 4.1.5), but for the first after a
// reparent (SdlWindow.cpp); a real one of a framed window has it within the
// frame, so the place is asked of the server.
struct XConfigure {
  unsigned long nWindow = 0;
  bool bSynthetic = false;
  int x = 0, y = 0, cx = 0, cy = 0;
};
// False when the event is no ConfigureNotify.
bool ReadConfigure(const SDL_SysWMmsg* msg, XConfigure* pOut);
// The X window a ReparentNotify reports (0: the event is none).
unsigned long ReparentedWindow(const SDL_SysWMmsg* msg);
// Whether the event is a FocusIn or FocusOut.
bool IsFocusNews(const SDL_SysWMmsg* msg);
// The windows that take the keys now, outermost first: the focus window, or
// where the server's focus follows the pointer (PointerRoot, *pByPointer),
// the windows under the pointer; empty for no focus or on drivers but X.
// pAny is any window on the display.
std::vector<unsigned long> PointerFocusChain(SDL_Window* pAny, bool* pByPointer);
// Asks the window manager not to focus the window as it maps it
// (_NET_WM_USER_TIME 0), or takes that back; nothing on drivers but X.
void SetNoUserTime(SDL_Window* pWindow, bool bNone);
// Whether the window manager leaves a window whose _NET_WM_USER_TIME is 0
// unfocused as it maps it, by its saying that it supports the property
// (_NET_SUPPORTED). openbox does; fluxbox does not, and focuses what it
// maps; twm speaks no EWMH and focuses the window under the pointer, also
// one that maps there. A manager that was killed leaves its properties on
// the root behind: its check window is gone with it.
bool ManagerHonoursUserTime(SDL_Window* pAny);
// The X window a DestroyNotify reports (0: the event is none).
unsigned long DestroyedWindow(const SDL_SysWMmsg* msg);
// Tells SDL that the window of a DestroyNotify is unmapped: the server says
// nothing of it for a window destroyed with its parent, and SDL waits for
// ever for the unmapping of a window it hides or destroys while it takes it
// for mapped.
void TellSdlUnmapped(const SDL_SysWMmsg* msg);

}  // namespace kiv::platform::backend::sdl
