// Another thread's message loop beside the GUI thread's: each thread
// retrieves its own posts and timers only, and input reaches the thread that
// owns the windows.

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

constexpr UINT_PTR kGuiTimer = 1;
constexpr UINT_PTR kSetByWorker = 2;  // a timer of the GUI thread's window, set from the worker

// What a worker's loop retrieved: its own timer's ticks, and a line for
// every message that was not its own.
struct WorkerRun {
  int nOwnTicks = 0;
  std::vector<std::string> foreign;
};

// Sets a thread timer, waits for its tick and kills it, round after round,
// as a worker that polls something every 10 ms does.
WorkerRun RunWorkerLoop(HWND hwndGui, int nRounds) {
  WorkerRun run;
  SetTimer(hwndGui, kSetByWorker, 10, nullptr);
  for (int i = 0; i < nRounds; ++i) {
    const UINT_PTR id = SetTimer(nullptr, 0, 10, nullptr);
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      run.foreign.push_back("GetMessageW failed: " + std::to_string(GetLastError()));
      break;
    }
    if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == id && !msg.lParam)
      ++run.nOwnTicks;
    else  // not dispatched: the window procedures are the GUI thread's
      run.foreign.push_back(MessageName(msg.message) + " for " + (msg.hwnd ? "a window" : "the thread") + ", wParam " +
                            std::to_string(msg.wParam));
    KillTimer(nullptr, id);
  }
  return run;
}

int g_nGuiThreadTicks = 0;  // the GUI thread's own thread timer; a tick on the worker would race here
void CALLBACK CountGuiThreadTick(HWND, UINT, UINT_PTR, DWORD) { ++g_nGuiThreadTicks; }

class ThreadLoop : public WinTest {};

TEST_F(ThreadLoop, AWorkersLoopRetrievesOnlyItsOwnTimersBesideTheGuiThreadsInputAndTimers) {
  HWND a = Top("A", {100, 100, 300, 200}, WS_POPUP | WS_VISIBLE);
  SetForegroundWindow(a);
  SetFocus(a);
  Pump();
  Log().Clear();
  g_nGuiThreadTicks = 0;
  SetTimer(a, kGuiTimer, 10, nullptr);
  ASSERT_NE(SetTimer(nullptr, 0, 10, CountGuiThreadTick), 0u);

  constexpr int kWorkerRounds = 500;
  constexpr int kGuiRounds = 50;  // at least, whenever the worker ends
  WorkerRun run;
  std::atomic<bool> bDone{false};
  std::thread worker([&] {
    run = RunWorkerLoop(a, kWorkerRounds);
    bDone = true;
  });
  int nGuiRounds = 0;
  for (; nGuiRounds < kGuiRounds || !bDone; ++nGuiRounds) {
    hl::MouseMove(110 + nGuiRounds % 50, 120);
    hl::KeyDown('K');
    hl::KeyUp('K');
    InvalidateRect(a, nullptr, FALSE);
    DestroyWindow(Top("popup", {400, 100, 500, 150}, WS_POPUP | WS_VISIBLE));  // as a tip comes and goes
    hl::AdvanceClock(10);
    Pump();
  }
  worker.join();
  hl::AdvanceClock(10);  // the timer the worker set is due at least once more
  Pump();

  EXPECT_EQ(run.nOwnTicks, kWorkerRounds);
  EXPECT_EQ(run.foreign, std::vector<std::string>{});
  EXPECT_GE(g_nGuiThreadTicks, 1);
  std::vector<WPARAM> ids;
  for (const Received& r : Log().Of(WM_TIMER)) ids.push_back(r.wParam);
  EXPECT_NE(std::find(ids.begin(), ids.end(), kGuiTimer), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), kSetByWorker), ids.end()) << "a window's timer is its thread's";
  EXPECT_GE(Log().Of(WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(Log().Of(WM_KEYDOWN).size(), static_cast<size_t>(nGuiRounds)) << "every key reached the GUI thread";
}

// The idle handler is the tests' script for the GUI thread's windows: a
// worker's loop with nothing to wait for fails as the GUI thread's does
// without one, and never runs it.
TEST_F(ThreadLoop, AWorkersLoopWithNothingToWaitForFailsWithoutRunningTheIdleHandler) {
  std::atomic<int> nIdleRuns{0};
  hl::SetIdleHandler([&nIdleRuns] {
    ++nIdleRuns;
    return false;
  });
  BOOL nResult = 0;
  DWORD dwError = 0;
  std::thread([&] {
    MSG msg;
    nResult = GetMessageW(&msg, nullptr, 0, 0);
    dwError = GetLastError();
  }).join();
  EXPECT_EQ(nResult, -1);
  EXPECT_EQ(dwError, static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_EQ(nIdleRuns, 0);
}

}  // namespace
}  // namespace kiv::test
