#pragma once
// The thread's message queue: posted messages, the cooked input messages,
// the quit flag; paint and timer messages are made when they are asked for.
// Internal to platform/win.

#include <deque>
#include <mutex>

#include "platform/backend/InputEvent.h"
#include "platform/win/WindowObject.h"

namespace kiv::platform::win {

class MessageQueue {
 public:
  std::mutex lock;  // posted messages may come from other threads
  std::deque<MSG> posted;
  bool bQuit = false;
  int nQuitCode = 0;
  std::thread::id owner;
};

MessageQueue& ThreadQueue();
MessageQueue* QueueOfThread(std::thread::id id);

// Input: raw events from the backend wait here until the loop reaches them.
void PushRawInput(const backend::InputEvent& event);
bool HasRawInput();
// Turns raw input into messages until one is ready; false when none is.
bool CookInput();
// The first cooked input message that passes the filters; taking it off the
// queue makes the key state that GetKeyState reports the state at its time.
bool TakeCookedInput(MSG* pMsg, HWND hwndFilter, UINT nMin, UINT nMax, bool bRemove);
bool HasCookedInput();
void DropCookedFor(HWND hwnd);
void ClearInput();

// Timers: the earliest due time of the thread's timers (UINT64_MAX: none);
// a due timer's WM_TIMER when asked.
uint64_t NextTimerDue();
bool TakeTimerMessage(MSG* pMsg, HWND hwndFilter, bool bRemove);
void DropTimersOf(HWND hwnd);
void ClearTimers();

// Paint: the first window of the thread that needs painting.
bool TakePaintMessage(MSG* pMsg, HWND hwndFilter);

bool MatchesFilter(HWND hwndMsg, HWND hwndFilter);
DWORD NowForMessages();
void DropPostedFor(HWND hwnd);
void ResetQueues();

}  // namespace kiv::platform::win
