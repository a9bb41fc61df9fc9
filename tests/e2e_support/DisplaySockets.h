#pragma once
// The abstract socket of an X display ("@/tmp/.X11-unix/X<n>"), where a
// server listens that this /tmp may not show: one in another container that
// shares the network holds it without the socket and lock files.

namespace kiv::test::e2e {

// True when a server accepts connections on the display's abstract socket.
bool DisplaySocketAnswers(int nDisplay);
// Binds and listens on the display's abstract socket, as such a server
// does; the descriptor, or -1 when another holds it.
int HoldDisplaySocket(int nDisplay);

}  // namespace kiv::test::e2e
