// Window and thread timers on the layer's clock. A timer is due at most once:
// its WM_TIMER is made when the queue is otherwise empty and the next tick is
// counted from the moment it was taken.

#include <algorithm>
#include <map>
#include <thread>
#include <tuple>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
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
  uint64_t order;  // creation order, which breaks ties between timers due together
};

// A window's timers are its own whatever thread asks; a thread timer belongs
// to the thread that set it. Keyed, so that setting and killing do not scan
// every timer of the process.
using TimerKey = std::tuple<uintptr_t, UINT_PTR, std::thread::id>;

TimerKey KeyOf(HWND hwnd, UINT_PTR id) {
  return {reinterpret_cast<uintptr_t>(hwnd), id, hwnd ? std::thread::id() : std::this_thread::get_id()};
}

std::map<TimerKey, TimerEntry>& Timers() {
  static kiv::platform::NeverDestroyed<std::map<TimerKey, TimerEntry>> timers;
  return *timers;
}

uint64_t Now() { return win::Backend().Clock().NowMilliseconds(); }

TimerEntry* Find(HWND hwnd, UINT_PTR id) {
  auto it = Timers().find(KeyOf(hwnd, id));
  return it == Timers().end() ? nullptr : &it->second;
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
  for (auto& [key, t] : Timers())
    if (t.thread == std::this_thread::get_id()) due = std::min(due, t.due);
  return due;
}

bool TakeTimerMessage(MSG* pMsg, HWND hwndFilter, bool bRemove) {
  uint64_t now = Now();
  TimerEntry* best = nullptr;
  for (auto& [key, t] : Timers()) {
    if (t.thread != std::this_thread::get_id() || t.due > now || !MatchesFilter(t.hwnd, hwndFilter)) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
  }
  if (!best) return false;
  *pMsg =
      MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now), Ui().ptCursor};
  if (bRemove) best->due = now + best->elapse;
  return true;
}

void DropTimersOf(HWND hwnd) {
  std::erase_if(Timers(), [hwnd](const auto& entry) { return entry.second.hwnd == hwnd; });
}

void ClearTimers() { Timers().clear(); }

}  // namespace kiv::platform::win

using kiv::platform::win::Find;
using kiv::platform::win::FreeThreadTimerId;
using kiv::platform::win::KeyOf;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::Now;
using kiv::platform::win::TimerEntry;
using kiv::platform::win::Timers;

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
    static uint64_t order = 0;
    Timers().emplace(KeyOf(hWnd, nIDEvent), TimerEntry{hWnd, nIDEvent, uElapse, due, lpTimerFunc, thread, order++});
  }
  return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  if (hWnd && !LookupWindow(hWnd)) return FALSE;
  if (Timers().erase(KeyOf(hWnd, uIDEvent))) return TRUE;  // a tick that was due goes with it
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
