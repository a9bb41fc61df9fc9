// The SDL backend's answers for tests.

#include "platform/backend/Sdl.h"

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace kiv::platform::sdl {
namespace {

backend::sdl::SdlBackend* Backend() { return dynamic_cast<backend::sdl::SdlBackend*>(&backend::CurrentBackend()); }

}  // namespace

bool IsActive() { return Backend() != nullptr; }

SDL_Window* WindowOf(HWND hwnd) {
  auto* be = Backend();
  auto* w = be ? be->Find(hwnd) : nullptr;
  return w ? w->Window() : nullptr;
}

int HitTestAt(HWND hwnd, POINT ptWindow) {
  auto* be = Backend();
  auto* w = be ? be->Find(hwnd) : nullptr;
  return w ? w->HitTest(SDL_Point{ptWindow.x, ptWindow.y}) : SDL_HITTEST_NORMAL;
}

}  // namespace kiv::platform::sdl
