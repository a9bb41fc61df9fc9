// The message loop's wait on the X server's connection, beside an event
// file that other threads' wakes write to.

#include "platform/backend/sdl/SdlXWait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/backend/sdl/SdlXWindow.h"

namespace kiv::platform::backend::sdl {

XEventWait::XEventWait() : m_nWakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

XEventWait::~XEventWait() {
  if (m_nWakeFd >= 0) close(m_nWakeFd);
}

void XEventWait::Attach(SDL_Window* pWindow) {
  SDL_SysWMinfo info;
  if (m_pDisplay || m_nWakeFd < 0 || !X11InfoOf(pWindow, &info)) return;
  m_pDisplay = info.info.x11.display;
}

bool XEventWait::WaitForEvents(int nMs) { return Pending() || (nMs != 0 && Sleep(nMs)); }

// A flush reads the connection (twice, while a request is unanswered), and
// pulls into Xlib's queue what a round trip read: it is made when a
// request went out since the last one (the sequence numbers tell).
// Otherwise nothing came but what waits on the connection.
bool XEventWait::Pending() {
  if (XEventsQueued(m_pDisplay, QueuedAlready) > 0) return true;
  if (NextRequest(m_pDisplay) != m_nFirstUnsent) {
    XFlush(m_pDisplay);
    m_nFirstUnsent = NextRequest(m_pDisplay);
    if (XEventsQueued(m_pDisplay, QueuedAlready) > 0) return true;
  }
  pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
  return poll(&fd, 1, 0) > 0;
}

bool XEventWait::Sleep(int nMs) {
  pollfd fds[2] = {{ConnectionNumber(m_pDisplay), POLLIN, 0}, {m_nWakeFd, POLLIN, 0}};
  int n = 0;
  do {
    n = poll(fds, 2, nMs);
  } while (n < 0 && errno == EINTR && nMs == kForever);
  if (n <= 0) return false;
  if (fds[1].revents & POLLIN) {
    uint64_t count = 0;
    if (read(m_nWakeFd, &count, sizeof count) < 0) count = 0;  // another look took it: nothing lost
  }
  return true;
}

void XEventWait::Wake() {
  if (m_nWakeFd < 0) return;
  const uint64_t one = 1;
  if (write(m_nWakeFd, &one, sizeof one) < 0) return;  // the count is full: a wake is pending anyway
}

}  // namespace kiv::platform::backend::sdl
