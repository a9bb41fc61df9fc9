// The processor time the program takes for one configure event of the X
// server: another client moves a shown top-level window, and the message
// loop runs until the window has its new place. It needs a display (run it
// under `xvfb-run -a`, and start a window manager there to measure under
// one); without one it says so and measures nothing. The time is the
// process's own (the other client's requests are in it, the server's work
// is not): at a mouse's rate of moves it is what a move costs, in a burst
// of moves sent back to back what the loop pays for each event of a queue
// that keeps filling while it reads.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "bench/support/BenchMain.h"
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
// the wait now and then, should a move not come), for at most nWaits waits.
bool PumpUntilAt(HWND hwnd, int x, int nWaits = 1000) {
  for (int i = 0; i < nWaits; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    RECT rc;
    if (GetWindowRect(hwnd, &rc) && rc.left == x) return true;
    WaitMessage();
  }
  return false;
}

// Where the server has the window's own area.
int ServerLeft(Display* pDisplay, Window window) {
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(pDisplay, window, DefaultRootWindow(pDisplay), 0, 0, &x, &y, &child);
  return x;
}

// The window and the other client that moves it, or why there are none. A
// window manager places the window where it likes and frames it: the
// client's area is then nOffset right of the place a move asks for.
struct MovedWindow {
  HWND hwnd = nullptr;
  Display* pOther = nullptr;
  Window window = 0;
  int nOffset = 0;
  const char* psError = nullptr;
};

// A first move to (100, 100), taken once the window manager made it (or
// did nothing: the window was there) and the loop has it, tells the offset.
void MeasureOffset(MovedWindow& w) {
  const int before = ServerLeft(w.pOther, w.window);
  XMoveWindow(w.pOther, w.window, 100, 100);
  XSync(w.pOther, False);
  for (int i = 0; i < 100 && ServerLeft(w.pOther, w.window) == before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  w.nOffset = ServerLeft(w.pOther, w.window) - 100;
  if (!PumpUntilAt(w.hwnd, 100 + w.nOffset, 20)) w.psError = "the first move did not arrive";
}

MovedWindow OpenMovedWindow() {
  MovedWindow w;
  if (!HasDisplay()) {
    w.psError = "no display: run under xvfb-run -a";
    return w;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = MovedProc;
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
  w.hwnd = CreateWindowExW(0, kClass, u"kiv-bench-configure", WS_POPUP | WS_VISIBLE, 100, 100, kWidth, kHeight, nullptr,
                           nullptr, nullptr, nullptr);
  SetTimer(w.hwnd, 1, 100, nullptr);
  w.pOther = XOpenDisplay(nullptr);
  PumpUntilAt(w.hwnd, 100, 5);  // a few turns of the loop, for the window to map
  w.window = w.pOther ? FindByName(w.pOther, DefaultRootWindow(w.pOther), "kiv-bench-configure") : 0;
  if (!w.window)
    w.psError = "the window was not found on the display";
  else
    MeasureOffset(w);
  return w;
}

void CloseMovedWindow(MovedWindow& w) {
  if (w.pOther) XCloseDisplay(w.pOther);
  DestroyWindow(w.hwnd);
}

void BM_ConfigureEvent(benchmark::State& state) {
  MovedWindow w = OpenMovedWindow();
  if (w.psError) {
    state.SkipWithError(w.psError);
  } else {
    int x = 100;
    for (auto _ : state) {
      x = x == 100 ? 101 : 100;
      XMoveWindow(w.pOther, w.window, x, 100);
      XFlush(w.pOther);
      if (!PumpUntilAt(w.hwnd, x + w.nOffset)) {
        state.SkipWithError("the move did not arrive");
        break;
      }
    }
  }
  CloseMovedWindow(w);
}
// A fixed count: the loop waits for the server most of the time.
BENCHMARK(BM_ConfigureEvent)->MeasureProcessCPUTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// kBurst one-pixel moves sent at once, then the loop runs until the last
// has come; "per_event" is the time of one move.
constexpr int kBurst = 1000;

void BM_ConfigureBurst(benchmark::State& state) {
  MovedWindow w = OpenMovedWindow();
  if (w.psError) {
    state.SkipWithError(w.psError);
  } else {
    int x = 100;
    for (auto _ : state) {
      const int step = x == 100 ? 1 : -1;
      for (int i = 0; i < kBurst; ++i) XMoveWindow(w.pOther, w.window, x += step, 100);
      XFlush(w.pOther);
      if (!PumpUntilAt(w.hwnd, x + w.nOffset, 4 * kBurst)) {
        state.SkipWithError("the last move did not arrive");
        break;
      }
    }
  }
  state.counters["per_event"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBurst,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  CloseMovedWindow(w);
}
BENCHMARK(BM_ConfigureBurst)->MeasureProcessCPUTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!HasDisplay()) std::fputs("bench_configure: no display; run it under xvfb-run -a\n", stderr);
  return kiv::bench::RunBenchmarks(argc, argv, {.psBackend = "sdl"});
}
