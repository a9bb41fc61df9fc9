// The yardstick for the start-up measurement: a bare SDL2 program that opens
// a window of the given client size, presents one filled frame through the
// window surface, as the platform layer's SDL backend does, and reports it
// in testkivui's --first-frame format. Like the backend it asks SDL for the
// plain window surface; with "sdl-defaults" it leaves SDL's hints alone, and
// SDL then probes OpenGL first to decide how to back the window surface.
//
//   bench_startup_bare <width> <height> [sdl-defaults]

#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  const int nWidth = argc > 2 ? std::atoi(argv[1]) : 640, nHeight = argc > 2 ? std::atoi(argv[2]) : 480;
  if (argc <= 3 || std::strcmp(argv[3], "sdl-defaults") != 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (nWidth <= 0 || nHeight <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* pWindow =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, nWidth, nHeight, SDL_WINDOW_SHOWN);
  SDL_Surface* pSurface = pWindow ? SDL_GetWindowSurface(pWindow) : nullptr;
  if (!pSurface) return 1;
  SDL_FillRect(pSurface, nullptr, SDL_MapRGB(pSurface->format, 0x20, 0x40, 0x60));
  if (SDL_UpdateWindowSurface(pWindow) != 0) return 1;
  std::printf("first frame %lld %dx%d\n", MonotonicNanoseconds(), nWidth, nHeight);
  std::fflush(stdout);
  SDL_DestroyWindow(pWindow);
  SDL_Quit();
  return 0;
}
