// The message queue: posting, sending, retrieval in the platform's order
// (posted, input, quit, WM_PAINT, WM_TIMER), waiting, dispatching.

#include "platform/win/MessageQueue.h"

#include <cstdio>
#include <map>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

struct QueueTable {
  std::mutex lock;
  std::map<std::thread::id, std::shared_ptr<MessageQueue>> queues;
};

QueueTable& Queues() {
  static kiv::platform::NeverDestroyed<QueueTable> table;
  return *table;
}

bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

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
    if (q.bQuit) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.nQuitCode), 0, NowForMessages(), Ui().ptCursor};
      if (remove) q.bQuit = false;
      return true;
    }
  }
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
    DWORD wait = due > now ? static_cast<DWORD>(std::min<uint64_t>(due - now, 0x7FFFFFFF)) : 0;
    if (wait) be.WaitForInput(wait);
    return true;
  }
  if (be.WaitForInput(backend::kWaitForever)) return true;
  return !be.IsVirtualTime();
}

BOOL GetMessageCore(LPMSG lpMsg, HWND hWnd, UINT min, UINT max, HWND hwndIdleOwner, WPARAM nSource, HWND hwndSource) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !LookupWindow(hWnd)) return -1;
  bool idleSent = false;
  for (;;) {
    if (TakeMessage(lpMsg, hWnd, min, max, true)) return lpMsg->message != WM_QUIT;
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

thread_local DWORD t_dispatchTime = 0;
thread_local POINT t_dispatchPt{0, 0};

}  // namespace

MessageQueue& ThreadQueue() {
  thread_local std::shared_ptr<MessageQueue> mine;
  if (!mine) {
    mine = std::make_shared<MessageQueue>();
    mine->owner = std::this_thread::get_id();
    auto& t = Queues();
    std::lock_guard<std::mutex> guard(t.lock);
    t.queues[mine->owner] = mine;
  }
  return *mine;
}

MessageQueue* QueueOfThread(std::thread::id id) {
  if (id == std::this_thread::get_id()) return &ThreadQueue();
  auto& t = Queues();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.queues.find(id);
  return it == t.queues.end() ? nullptr : it->second.get();
}

bool MatchesFilter(HWND hwndMsg, HWND hwndFilter) {
  if (!hwndFilter) return true;
  if (hwndFilter == reinterpret_cast<HWND>(-1)) return hwndMsg == nullptr;
  return hwndMsg == hwndFilter || IsDescendant(hwndFilter, hwndMsg);
}

DWORD NowForMessages() { return static_cast<DWORD>(win::Backend().Clock().NowMilliseconds()); }

void DropPostedFor(HWND hwnd) {
  auto& t = Queues();
  std::lock_guard<std::mutex> guard(t.lock);
  for (auto& [id, q] : t.queues) {
    std::lock_guard<std::mutex> g(q->lock);
    std::erase_if(q->posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  }
  DropCookedFor(hwnd);
}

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
using kiv::platform::win::AllWindows;
using kiv::platform::win::GetMessageCore;
using kiv::platform::win::HasCookedInput;
using kiv::platform::win::HasRawInput;
using kiv::platform::win::IsReallyVisible;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::MessageQueue;
using kiv::platform::win::NeedsPaint;
using kiv::platform::win::NextTimerDue;
using kiv::platform::win::QueueOfThread;
using kiv::platform::win::Send;
using kiv::platform::win::t_dispatchPt;
using kiv::platform::win::t_dispatchTime;
using kiv::platform::win::TakeMessage;
using kiv::platform::win::ThreadQueue;
using kiv::platform::win::WaitForWork;

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  if (w->thread != std::this_thread::get_id()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return 0;
  }
  return Send(w, Msg, wParam, lParam);
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  MessageQueue* q = nullptr;
  if (!hWnd) {
    q = &ThreadQueue();
  } else {
    auto w = LookupWindow(hWnd);
    if (!w) return FALSE;
    q = QueueOfThread(w->thread);
    if (!q) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  {
    std::lock_guard<std::mutex> guard(q->lock);
    q->posted.push_back(MSG{hWnd, Msg, wParam, lParam, 0, {0, 0}});
  }
  if (q->owner != std::this_thread::get_id()) win::Backend().Wake();
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  MessageQueue& q = ThreadQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.bQuit = true;
  q.nQuitCode = nExitCode;
}

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  return GetMessageCore(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, nullptr, 0, nullptr);
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !LookupWindow(hWnd)) return FALSE;
  return TakeMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage() {
  MSG msg;
  for (;;) {
    if (TakeMessage(&msg, nullptr, 0, 0, false)) return TRUE;
    if (!WaitForWork()) {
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
  DWORD savedTime = t_dispatchTime;
  POINT savedPt = t_dispatchPt;
  t_dispatchTime = lpMsg->time;
  t_dispatchPt = lpMsg->pt;
  LRESULT r = 0;
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    proc(lpMsg->hwnd, WM_TIMER, static_cast<UINT_PTR>(lpMsg->wParam), lpMsg->time);
  } else if (lpMsg->hwnd) {
    if (auto w = LookupWindow(lpMsg->hwnd)) r = Send(w, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  }
  t_dispatchTime = savedTime;
  t_dispatchPt = savedPt;
  return r;
}

LONG GetMessageTime() { return static_cast<LONG>(t_dispatchTime); }
DWORD GetMessagePos() { return static_cast<DWORD>(MAKELONG(t_dispatchPt.x, t_dispatchPt.y)); }
BOOL InSendMessage() { return FALSE; }

DWORD GetQueueStatus(UINT flags) {
  DWORD status = 0;
  MessageQueue& q = ThreadQueue();
  {
    std::lock_guard<std::mutex> guard(q.lock);
    if (!q.posted.empty()) status |= QS_POSTMESSAGE;
  }
  if (HasCookedInput() || HasRawInput()) status |= QS_INPUT;
  for (auto& w : AllWindows())
    if (w->thread == std::this_thread::get_id() && IsReallyVisible(w) && NeedsPaint(w)) status |= QS_PAINT;
  if (NextTimerDue() <= win::Backend().Clock().NowMilliseconds()) status |= QS_TIMER;
  return (status & flags) << 16 | (status & flags);
}
