// The message queue: posting, sending, retrieval in the platform's order
// (posted, input, quit, WM_PAINT, WM_TIMER), waiting, dispatching.

#include "platform/win/MessageQueue.h"

#include <cstdio>
#include <map>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

// The lock here guards only the map; the messages in each queue are under that queue's own lock.
// Shared ownership keeps a queue usable for whoever holds it after its slot is given a new one.
struct QueueTable {
  std::mutex lock;
  std::map<std::thread::id, std::shared_ptr<MessageQueue>> queues;
};

QueueTable& Queues() {
  static kiv::platform::NeverDestroyed<QueueTable> table;
  return *table;
}

// Only 0 and 0 together mean no limit. With min 0x100 and max 0, nothing passes.
bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

// Takes the oldest message that passes the filter. Those skipped keep their place, so a narrow
// filter does not reorder what later calls see.
bool TakePosted(MessageQueue& q, MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  std::lock_guard<std::mutex> guard(q.lock);
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!MatchesFilter(it->hwnd, filter) || !InRange(it->message, min, max)) continue;
    *out = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  return false;
}

// Cooks one raw event at a time and stops as soon as a message fits, so later events are
// hit-tested against the windows as they are by then. Messages that do not fit stay cooked in the
// queue. The queue's lock must not be held here: cooking calls window procedures and PostMessageW,
// which takes that lock itself.
bool TakeInput(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  for (;;) {
    if (TakeCookedInput(out, filter, min, max, remove)) return true;
    if (!CookInput()) return false;
  }
}

bool TakeMessage(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  win::Backend().WaitForInput(0);  // what a real backend has gathered meanwhile
  MessageQueue& q = ThreadQueue();
  if (TakePosted(q, out, filter, min, max, remove)) return true;
  if (TakeInput(out, filter, min, max, remove)) return true;
  // Cooking a move can post WM_MOUSELEAVE and yield no input of its own.
  if (TakePosted(q, out, filter, min, max, remove)) return true;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    // WM_QUIT ignores the window and message filter, and comes out only when no posted message or
    // input fits. A peek without removal leaves the flag set, so the next call finds it again.
    if (q.bQuit) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.nQuitCode), 0, NowForMessages(), CursorForMessages()};
      if (remove) q.bQuit = false;
      return true;
    }
  }
  // Paint and timer messages are not stored in the posted queue but made on request, so they come
  // only when all else is exhausted.
  if (InRange(WM_PAINT, min, max) && TakePaintMessage(out, filter)) return true;
  if (InRange(WM_TIMER, min, max) && TakeTimerMessage(out, filter, remove)) return true;
  return false;
}

// Waits for something to do; false when nothing can ever come (a headless
// loop with no timer and no idle handler that produced work).
bool WaitForWork() {
  auto& be = win::Backend();
  uint64_t due = NextTimerDue();
  uint64_t now = be.Clock().NowMilliseconds();
  if (due != UINT64_MAX) {
    // A timer due at 1500 with the clock at 1000 waits at most 500 ms; one already due does not
    // wait. The cap keeps the cast to DWORD from cutting off high bits. The result is true however
    // the wait ended, since the caller looks again and computes the rest anew.
    DWORD wait = due > now ? static_cast<DWORD>(std::min<uint64_t>(due - now, 0x7FFFFFFF)) : 0;
    if (wait) be.WaitForInput(wait);
    return true;
  }
  if (be.WaitForInput(backend::kWaitForever)) return true;
  return !be.IsVirtualTime();
}

// Returns 0 for WM_QUIT, 1 for another message and -1 on failure. As -1 is nonzero, a loop that
// tests only for 0 does not end on it.
BOOL GetMessageCore(LPMSG lpMsg, HWND hWnd, UINT min, UINT max, HWND hwndIdleOwner, WPARAM nSource, HWND hwndSource) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !LookupWindow(hWnd)) return -1;
  bool idleSent = false;
  for (;;) {
    if (TakeMessage(lpMsg, hWnd, min, max, true)) return lpMsg->message != WM_QUIT;
    // The owner hears WM_ENTERIDLE at most once per call, and only when nothing was waiting. Its
    // handler may have produced work, so the queue is looked at again before the thread blocks.
    if (hwndIdleOwner && !idleSent) {
      idleSent = true;
      SendMessageW(hwndIdleOwner, WM_ENTERIDLE, nSource, reinterpret_cast<LPARAM>(hwndSource));
      continue;
    }
    if (!WaitForWork()) {
      std::fputs("kiv: GetMessageW: no message, timer or input can arrive in headless mode\n", stderr);
      SetLastError(ERROR_TIMEOUT);
      return -1;
    }
  }
}

// Set for the length of a DispatchMessageW call and read by GetMessageTime and GetMessagePos.
thread_local DWORD t_dispatchTime = 0;
thread_local POINT t_dispatchPt{0, 0};

// The calling thread's queue, held as long as the thread lives. A queue
// made for the thread before it asked is its own; one that a thread took
// was left by a thread that ended and whose id this one reuses, and a fresh
// queue takes its place.
const std::shared_ptr<MessageQueue>& MyQueue() {
  thread_local std::shared_ptr<MessageQueue> mine;
  if (!mine) {
    auto& t = Queues();
    std::lock_guard<std::mutex> guard(t.lock);
    auto& slot = t.queues[std::this_thread::get_id()];
    if (!slot || slot->bClaimed) {
      slot = std::make_shared<MessageQueue>();
      slot->owner = std::this_thread::get_id();
    }
    slot->bClaimed = true;
    mine = slot;
  }
  return mine;
}

}  // namespace

MessageQueue& ThreadQueue() { return *MyQueue(); }

// A queue made here for a thread that has not asked for its own yet stays unclaimed, so MyQueue
// adopts it with the messages already posted. The calling thread goes through MyQueue, which
// replaces a queue left behind under a reused id.
std::shared_ptr<MessageQueue> QueueOfThread(std::thread::id id) {
  if (id == std::this_thread::get_id()) return MyQueue();
  auto& t = Queues();
  std::lock_guard<std::mutex> guard(t.lock);
  auto& slot = t.queues[id];
  if (!slot) {
    slot = std::make_shared<MessageQueue>();
    slot->owner = id;
  }
  return slot;
}

// A snapshot: the table's lock is released before the caller locks any single queue, and the
// shared pointers keep the queues alive meanwhile.
std::vector<std::shared_ptr<MessageQueue>> AllQueues() {
  auto& t = Queues();
  std::lock_guard<std::mutex> guard(t.lock);
  std::vector<std::shared_ptr<MessageQueue>> all;
  all.reserve(t.queues.size());
  for (auto& [id, q] : t.queues) all.push_back(q);
  return all;
}

// A null filter passes everything, -1 only messages without a window, and a window also lets its
// descendants' messages through.
bool MatchesFilter(HWND hwndMsg, HWND hwndFilter) {
  if (!hwndFilter) return true;
  if (hwndFilter == reinterpret_cast<HWND>(-1)) return hwndMsg == nullptr;
  return hwndMsg == hwndFilter || IsDescendant(hwndFilter, hwndMsg);
}

// The cast keeps the low 32 bits, so the time wraps to 0 after about 49.7 days; measure intervals
// by unsigned subtraction.
DWORD NowForMessages() { return static_cast<DWORD>(win::Backend().Clock().NowMilliseconds()); }

// Posted messages are dropped from the queues of all threads, cooked input only from the calling
// thread's.
void DropPostedFor(HWND hwnd) {
  for (auto& q : AllQueues()) {
    std::lock_guard<std::mutex> g(q->lock);
    std::erase_if(q->posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  }
  DropCookedFor(hwnd);
}

// Covers the calling thread's posted messages and quit state; its input is emptied by ClearInput.
void ResetQueues() {
  MessageQueue& q = ThreadQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.posted.clear();
  q.bQuit = false;
  q.nQuitCode = 0;
}

BOOL ModalGetMessage(LPMSG lpMsg, HWND hwndOwner, WPARAM nSource, HWND hwndSource) {
  return GetMessageCore(lpMsg, nullptr, 0, 0, hwndOwner, nSource, hwndSource);
}

}  // namespace kiv::platform::win

namespace win = kiv::platform::win;

// Calls the window procedure directly, past the queue. A window of another thread is refused, and
// the 0 returned then can be told from a real result only by the last error.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  auto w = win::LookupWindow(hWnd);
  if (!w) return 0;
  if (w->thread != std::this_thread::get_id()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return 0;
  }
  return win::Send(w, Msg, wParam, lParam);
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<win::MessageQueue> q;
  if (!hWnd) {
    q = win::QueueOfThread(std::this_thread::get_id());
  } else {
    auto w = win::LookupWindow(hWnd);
    if (!w) return FALSE;
    q = win::QueueOfThread(w->thread);
  }
  {
    std::lock_guard<std::mutex> guard(q->lock);
    q->posted.push_back(MSG{hWnd, Msg, wParam, lParam, 0, {0, 0}});
  }
  // The owner may be blocked waiting for input and would not notice the message. The calling
  // thread needs no wake, as it looks at its queue before it waits.
  if (q->owner != std::this_thread::get_id()) win::Backend().Wake();
  return TRUE;
}

// Sets a flag instead of queueing a message, so even messages posted after this call are retrieved
// before WM_QUIT. A second call replaces the exit code.
void PostQuitMessage(int nExitCode) {
  win::MessageQueue& q = win::ThreadQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.bQuit = true;
  q.nQuitCode = nExitCode;
}

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  return win::GetMessageCore(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, nullptr, 0, nullptr);
}

// Unlike GetMessageW, this returns TRUE for WM_QUIT too, so the caller must check the message
// itself.
BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !win::LookupWindow(hWnd)) return FALSE;
  return win::TakeMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage() {
  MSG msg;
  for (;;) {
    // Only peeks, so the message found is still there for the next retrieval.
    if (win::TakeMessage(&msg, nullptr, 0, 0, false)) return TRUE;
    if (!win::WaitForWork()) {
      SetLastError(ERROR_TIMEOUT);
      return FALSE;
    }
  }
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A window procedure may run a loop of its own and dispatch again; restoring the values lets the
  // outer handler read its own message's time and point afterwards.
  DWORD savedTime = win::t_dispatchTime;
  POINT savedPt = win::t_dispatchPt;
  win::t_dispatchTime = lpMsg->time;
  win::t_dispatchPt = lpMsg->pt;
  LRESULT r = 0;
  // A timer with a callback runs it in place of the window procedure, and needs no window.
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    proc(lpMsg->hwnd, WM_TIMER, static_cast<UINT_PTR>(lpMsg->wParam), lpMsg->time);
  } else if (lpMsg->hwnd) {
    if (auto w = win::LookupWindow(lpMsg->hwnd)) r = win::Send(w, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  }
  win::t_dispatchTime = savedTime;
  win::t_dispatchPt = savedPt;
  return r;
}

LONG GetMessageTime() { return static_cast<LONG>(win::t_dispatchTime); }
// Each coordinate keeps its low 16 bits, so read them back as signed: an x of -5 is stored as
// 0xFFFB.
DWORD GetMessagePos() { return static_cast<DWORD>(MAKELONG(win::t_dispatchPt.x, win::t_dispatchPt.y)); }
// SendMessageW refuses windows of other threads, so no procedure runs here on behalf of another
// thread's send.
BOOL InSendMessage() { return FALSE; }

DWORD GetQueueStatus(UINT flags) {
  DWORD status = 0;
  win::MessageQueue& q = win::ThreadQueue();
  {
    std::lock_guard<std::mutex> guard(q.lock);
    if (!q.posted.empty()) status |= QS_POSTMESSAGE;
  }
  if (win::HasCookedInput() || win::HasRawInput()) status |= QS_INPUT;
  for (auto& w : win::AllWindows())
    if (w->thread == std::this_thread::get_id() && win::IsReallyVisible(w) && win::NeedsPaint(w)) status |= QS_PAINT;
  if (win::NextTimerDue() <= win::Backend().Clock().NowMilliseconds()) status |= QS_TIMER;
  // Both halves carry the same current state: a masked status of 0x10 gives 0x00100010.
  return (status & flags) << 16 | (status & flags);
}
