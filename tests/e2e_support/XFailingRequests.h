#pragma once
// Requests the X server refuses, sent on the connection of a program's own
// window (an SDL window's), as a window manager or a window gone makes a
// program's requests fail. Each waits for the server's answer, so the error
// has reached the program's handler when it returns; the window it named is
// returned (0: the window is on no X connection).

struct SDL_Window;

namespace kiv::test::e2e::xserver {

// The input focus for a window made and never mapped (BadMatch).
unsigned long FocusAWindowNeverMapped(SDL_Window* pOnItsConnection);
// A property of a window made and destroyed (BadWindow).
unsigned long ChangeAPropertyOfADestroyedWindow(SDL_Window* pOnItsConnection);

}  // namespace kiv::test::e2e::xserver
