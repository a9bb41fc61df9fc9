// Windows the layer destroyed stay hidden until the loop has been quiet a
// while. A waiting SDL wakes itself by an X event to its newest window,
// sent over a second X connection of its own whenever input ends the wait;
// the X server may take that event after this connection's destruction of
// the window, and Xlib ends the program on the BadWindow error that
// follows. After a quiet second no such event is left on its way.

#include <algorithm>

#include "platform/backend/sdl/SdlBackend.h"

namespace kiv::platform::backend::sdl {
namespace {

constexpr Uint64 kQuietMs = 1000;  // far beyond the server's lag between its two connections

}  // namespace

void SdlBackend::Retire(SDL_Window* pWindow) {
  SDL_SetWindowHitTest(pWindow, nullptr, nullptr);
  SDL_HideWindow(pWindow);
  m_retired.push_back(pWindow);
}

void SdlBackend::DestroyRetired(bool bAll) {
  if (m_retired.empty() || (!bAll && SDL_GetTicks64() < m_nWokenAt + kQuietMs)) return;
  for (SDL_Window* pWindow : m_retired) SDL_DestroyWindow(pWindow);
  m_retired.clear();
}

// While windows wait to be destroyed the loop comes round to look again.
DWORD SdlBackend::WaitLimit(DWORD dwTimeout) const {
  return m_retired.empty() ? dwTimeout : std::min<DWORD>(dwTimeout, static_cast<DWORD>(kQuietMs));
}

}  // namespace kiv::platform::backend::sdl
