// Window and thread timers on the layer's clock. A timer is due at most once:
// its WM_TIMER is made when the queue is otherwise empty and the next tick is
// counted from the moment it was taken. A thread looks only at its own
// table, which other threads touch only to set or kill its windows' timers.

#include "platform/win/Timers.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

uint64_t Now() { return win::Backend().Clock().NowMilliseconds(); }

// The queue whose table holds hwnd's timers: the window's thread's, or for
// a thread timer (hwnd null) the caller's; null when hwnd is no window.
std::shared_ptr<MessageQueue> TimerQueueOf(HWND hwnd) {
  if (!hwnd) return QueueOfThread(std::this_thread::get_id());
  auto w = LookupWindow(hwnd);
  return w ? QueueOfThread(w->thread) : nullptr;
}

UINT_PTR FreeThreadTimerId(TimerTable& t) {
  for (;;) {
    UINT_PTR id = t.nNextThreadId++;
    if (t.nNextThreadId > 0x7FFF) t.nNextThreadId = 0x7000;
    if (!t.entries.contains({nullptr, id})) return id;
  }
}

// The timer's id as SetTimer reports it.
UINT_PTR SetIn(TimerTable& t, HWND hwnd, UINT_PTR id, UINT elapse, uint64_t due, TIMERPROC proc) {
  if (!hwnd && !t.entries.contains({nullptr, id})) id = FreeThreadTimerId(t);
  auto [it, bAdded] = t.entries.try_emplace({hwnd, id});
  it->second.elapse = elapse;  // the same id again: replaced and restarted
  it->second.due = due;
  it->second.proc = proc;
  if (bAdded) it->second.order = t.nNextOrder++;
  return hwnd ? (id ? id : 1) : id;
}

}  // namespace

uint64_t NextTimerDue() {
  MessageQueue& q = ThreadQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  uint64_t due = UINT64_MAX;
  for (auto& [key, t] : q.timers.entries) due = std::min(due, t.due);
  return due;
}

bool TakeTimerMessage(MSG* pMsg, HWND hwndFilter, bool bRemove) {
  const uint64_t now = Now();
  MessageQueue& q = ThreadQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  const std::pair<HWND, UINT_PTR>* bestKey = nullptr;
  TimerEntry* best = nullptr;
  for (auto& [key, t] : q.timers.entries) {
    if (t.due > now || !MatchesFilter(key.first, hwndFilter)) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) {
      bestKey = &key;
      best = &t;
    }
  }
  if (!best) return false;
  *pMsg = MSG{bestKey->first,          WM_TIMER,           bestKey->second, reinterpret_cast<LPARAM>(best->proc),
              static_cast<DWORD>(now), CursorForMessages()};
  if (bRemove) best->due = now + best->elapse;
  return true;
}

void DropTimersOf(HWND hwnd) {
  for (auto& q : AllQueues()) {
    std::lock_guard<std::mutex> guard(q->lock);
    std::erase_if(q->timers.entries, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
  }
}

void ClearTimers() {
  for (auto& q : AllQueues()) {
    std::lock_guard<std::mutex> guard(q->lock);
    q->timers.entries.clear();
  }
}

}  // namespace kiv::platform::win

using kiv::platform::win::Now;
using kiv::platform::win::SetIn;
using kiv::platform::win::TimerQueueOf;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  auto q = TimerQueueOf(hWnd);
  if (!q) return 0;
  uElapse = std::clamp(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  const uint64_t due = Now() + uElapse;
  UINT_PTR id;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    id = SetIn(q->timers, hWnd, nIDEvent, uElapse, due, lpTimerFunc);
  }
  // The window's thread may be waiting for a later timer than this one.
  if (q->owner != std::this_thread::get_id()) kiv::platform::win::Backend().Wake();
  return id;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto q = TimerQueueOf(hWnd);
  if (!q) return FALSE;
  {
    std::lock_guard<std::mutex> guard(q->lock);
    if (q->timers.entries.erase({hWnd, uIDEvent})) return TRUE;  // a tick that was due goes with it
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
