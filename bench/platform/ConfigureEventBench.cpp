// The processor time the program takes for one configure event of the X
// server: another client moves a shown top-level window, and the message
// loop runs until the window has its new place. It needs a display (run it
// under `xvfb-run -a`); without one it says so and measures nothing. The
// time is the process's own (the other client's requests are in it, the
// server's work is not): at a mouse's rate of moves it is what a move costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Win.h"

// Last: Xlib's macros (None, Bool, Status) clash with the platform's names.
#include <X11/Xlib.h>

namespace {

constexpr char16_t kClass[] = u"kiv-bench-configure";
constexpr int kWidth = 400, kHeight = 300;

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// The X window behind the layer's one, by its title.
Window FindByName(Display* pDisplay, Window at, const char* psName) {
  char* pName = nullptr;
  if (XFetchName(pDisplay, at, &pName) && pName) {
    const bool same = std::string_view(pName) == psName;
    XFree(pName);
    if (same) return at;
  }
  Window root = 0, parent = 0, *pChildren = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(pDisplay, at, &root, &parent, &pChildren, &count))
    for (unsigned int i = 0; i < count && !found; ++i) found = FindByName(pDisplay, pChildren[i], psName);
  if (pChildren) XFree(pChildren);
  return found;
}

// A move of the window posts a message, so that the loop's wait ends with it.
LRESULT CALLBACK MovedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGED) PostMessageW(hwnd, WM_APP, 0, 0);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Runs the message loop until the window is at x (a timer's message ends
// the wait now and then, should a move not come).
bool PumpUntilAt(HWND hwnd, int x) {
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    RECT rc;
    if (GetWindowRect(hwnd, &rc) && rc.left == x) return true;
    WaitMessage();
  }
  return false;
}

void BM_ConfigureEvent(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = MovedProc;
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
  HWND hwnd = CreateWindowExW(0, kClass, u"kiv-bench-configure", WS_POPUP | WS_VISIBLE, 100, 100, kWidth, kHeight,
                              nullptr, nullptr, nullptr, nullptr);
  SetTimer(hwnd, 1, 100, nullptr);
  Display* pOther = XOpenDisplay(nullptr);
  PumpUntilAt(hwnd, 100);
  const Window window = pOther ? FindByName(pOther, DefaultRootWindow(pOther), "kiv-bench-configure") : 0;
  if (!window) {
    state.SkipWithError("the window was not found on the display");
  } else {
    int x = 100;
    for (auto _ : state) {
      x = x == 100 ? 101 : 100;
      XMoveWindow(pOther, window, x, 100);
      XFlush(pOther);
      if (!PumpUntilAt(hwnd, x)) {
        state.SkipWithError("the move did not arrive");
        break;
      }
    }
  }
  if (pOther) XCloseDisplay(pOther);
  DestroyWindow(hwnd);
}
// A fixed count: the loop waits for the server most of the time.
BENCHMARK(BM_ConfigureEvent)->MeasureProcessCPUTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("KIV_PLATFORM", "sdl", 1);  // before the platform picks its backend
  setenv("SDL_VIDEODRIVER", "x11", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!HasDisplay()) std::fputs("bench_configure: no display; run it under xvfb-run -a\n", stderr);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
