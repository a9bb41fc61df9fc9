#include "testapp/app/FirstFrameReport.h"

#include <time.h>

#include <cstdio>

#include "platform/Win.h"

namespace kiv::testapp {
namespace {

constexpr UINT_PTR kFirstFrameTimerId = 0x5C5D;

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void CALLBACK OnFirstFrameTimer(HWND hWnd, UINT /*uMsg*/, UINT_PTR nId, DWORD /*dwTime*/) {
  if (!IsWindowVisible(hWnd)) return;  // not shown yet: nothing is on the screen
  KillTimer(hWnd, nId);
  UpdateWindow(hWnd);  // the paint presents before it returns
  RECT rc{};
  GetClientRect(hWnd, &rc);
  std::printf("first frame %lld %ldx%ld\n", MonotonicNanoseconds(), static_cast<long>(rc.right - rc.left),
              static_cast<long>(rc.bottom - rc.top));
  std::fflush(stdout);
  PostMessageW(hWnd, WM_CLOSE, 0, 0);
}

}  // namespace

bool StartFirstFrameReport(HWND hWnd) {
  return SetTimer(hWnd, kFirstFrameTimerId, USER_TIMER_MINIMUM, &OnFirstFrameTimer) != 0;
}

}  // namespace kiv::testapp
