#pragma once
// Window and thread timers. Each thread's timers live in its message queue,
// under the queue's lock: a thread timer is the thread's that set it, a
// window's timer its window's thread's, whichever thread sets or kills it.
// Internal to platform/win.

#include <cstdint>
#include <map>
#include <utility>

#include "platform/win/Messages.h"

namespace kiv::platform::win {

struct TimerEntry {
  UINT elapse = 0;
  uint64_t due = 0;
  TIMERPROC proc = nullptr;
  uint64_t order = 0;  // creation order, which breaks ties between timers due together
};

// Keyed by window (null for a thread timer) and id, so that setting and
// killing do not scan every timer of the thread.
struct TimerTable {
  std::map<std::pair<HWND, UINT_PTR>, TimerEntry> entries;
  uint64_t nNextOrder = 0;
  UINT_PTR nNextThreadId = 0x7000;  // the ids SetTimer gives thread timers, 0x7000 to 0x7FFF
};

// The earliest due time of the calling thread's timers (UINT64_MAX: none);
// a due timer's WM_TIMER when asked.
uint64_t NextTimerDue();
bool TakeTimerMessage(MSG* pMsg, HWND hwndFilter, bool bRemove);
void DropTimersOf(HWND hwnd);
void ClearTimers();  // every thread's

}  // namespace kiv::platform::win
