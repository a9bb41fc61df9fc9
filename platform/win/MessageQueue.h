#pragma once
// The thread's message queue: posted messages, the quit flag, the thread's
// timers and its input; paint and timer messages are made when they are
// asked for. Internal to platform/win.

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/win/InputQueue.h"
#include "platform/win/Timers.h"
#include "platform/win/WindowObject.h"

namespace kiv::platform::win {

class MessageQueue {
 public:
  std::mutex lock;  // posted, bQuit, nQuitCode and timers: other threads post and set window timers
  std::deque<MSG> posted;
  bool bQuit = false;
  int nQuitCode = 0;
  TimerTable timers;
  InputQueue input;  // the owner's alone
  std::thread::id owner;
  bool bClaimed = false;  // its thread has taken it (under the table's lock)
};

MessageQueue& ThreadQueue();
// The queue of a thread, made for it when it has none yet (a window's
// thread that has not retrieved a message yet).
std::shared_ptr<MessageQueue> QueueOfThread(std::thread::id id);
std::vector<std::shared_ptr<MessageQueue>> AllQueues();

// Input: raw events from the backend wait in the calling thread's queue
// until its loop reaches them.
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
// The pointer as the last raw move left it, for the messages of any thread.
POINT CursorForMessages();

// Paint: the first window of the thread that needs painting.
bool TakePaintMessage(MSG* pMsg, HWND hwndFilter);

bool MatchesFilter(HWND hwndMsg, HWND hwndFilter);
DWORD NowForMessages();
void DropPostedFor(HWND hwnd);
void ResetQueues();

}  // namespace kiv::platform::win
