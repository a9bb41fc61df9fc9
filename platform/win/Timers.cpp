// Window and thread timers on the layer's clock. A timer is due at most once:
// its WM_TIMER is made when the queue is otherwise empty and the next tick is
// counted from the moment it was taken.

#include <algorithm>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/UiState.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

struct TimerEntry {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  uint64_t due;
  TIMERPROC proc;
  std::thread::id thread;
};

std::vector<TimerEntry>& Timers() {
  static std::vector<TimerEntry>* timers = new std::vector<TimerEntry>;
  return *timers;
}

uint64_t Now() { return win::Backend().Clock().NowMilliseconds(); }

TimerEntry* Find(HWND hwnd, UINT_PTR id) {
  for (auto& t : Timers())
    if (t.hwnd == hwnd && t.id == id && (hwnd || t.thread == std::this_thread::get_id())) return &t;
  return nullptr;
}

UINT_PTR FreeThreadTimerId() {
  static UINT_PTR next = 0x7000;
  for (;;) {
    UINT_PTR id = next++;
    if (next > 0x7FFF) next = 0x7000;
    if (!Find(nullptr, id)) return id;
  }
}

}  // namespace

uint64_t NextTimerDue() {
  uint64_t due = UINT64_MAX;
  for (auto& t : Timers())
    if (t.thread == std::this_thread::get_id()) due = std::min(due, t.due);
  return due;
}

bool TakeTimerMessage(MSG* pMsg, HWND hwndFilter, bool bRemove) {
  uint64_t now = Now();
  TimerEntry* best = nullptr;
  for (auto& t : Timers()) {
    if (t.thread != std::this_thread::get_id() || t.due > now || !MatchesFilter(t.hwnd, hwndFilter)) continue;
    if (!best || t.due < best->due) best = &t;
  }
  if (!best) return false;
  *pMsg =
      MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now), Ui().ptCursor};
  if (bRemove) best->due = now + best->elapse;
  return true;
}

void DropTimersOf(HWND hwnd) {
  std::erase_if(Timers(), [hwnd](const TimerEntry& t) { return t.hwnd == hwnd; });
}

void ClearTimers() { Timers().clear(); }

}  // namespace kiv::platform::win

using namespace kiv::platform::win;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  std::thread::id thread = std::this_thread::get_id();
  if (hWnd) {
    auto w = LookupWindow(hWnd);
    if (!w) return 0;
    thread = w->thread;
  }
  uElapse = std::clamp(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  if (!hWnd && !Find(nullptr, nIDEvent)) nIDEvent = FreeThreadTimerId();
  uint64_t due = Now() + uElapse;
  if (TimerEntry* t = Find(hWnd, nIDEvent)) {
    t->elapse = uElapse;  // same id: replaced and restarted
    t->due = due;
    t->proc = lpTimerFunc;
  } else {
    Timers().push_back(TimerEntry{hWnd, nIDEvent, uElapse, due, lpTimerFunc, thread});
  }
  return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  if (hWnd && !LookupWindow(hWnd)) return FALSE;
  auto& v = Timers();
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->hwnd == hWnd && it->id == uIDEvent && (hWnd || it->thread == std::this_thread::get_id())) {
      v.erase(it);  // a tick that was due goes with it
      return TRUE;
    }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
