// Windows the layer destroyed stay hidden a moment before SDL destroys them.
// While the GUI thread waits, SDL wakes it by sending an X event to the
// newest shown window over a second connection of its own; the X server may
// take that event after this connection's destruction of the window, and
// Xlib ends the program on the BadWindow error that follows. A hidden window
// is never the one woken, and the event already sent arrives long before
// the window goes.

#include "platform/backend/sdl/SdlBackend.h"

namespace kiv::platform::backend::sdl {
namespace {

constexpr Uint64 kRetireMs = 1000;  // far beyond the server's lag between its two connections

}  // namespace

void SdlBackend::Retire(SDL_Window* pWindow) {
  SDL_SetWindowHitTest(pWindow, nullptr, nullptr);
  SDL_HideWindow(pWindow);
  m_retired.push_back(RetiredWindow{pWindow, SDL_GetTicks64() + kRetireMs});
}

void SdlBackend::DestroyRetired(bool bAll) {
  const Uint64 now = SDL_GetTicks64();
  size_t kept = 0;
  for (const RetiredWindow& r : m_retired) {
    if (bAll || now >= r.nDestroyAt)
      SDL_DestroyWindow(r.pWindow);
    else
      m_retired[kept++] = r;
  }
  m_retired.resize(kept);
}

}  // namespace kiv::platform::backend::sdl
