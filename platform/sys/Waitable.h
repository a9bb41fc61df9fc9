#pragma once
// The objects that the wait functions wait for (events, threads, mutexes).
// Their signal states live under one process-wide lock, so a wait for
// several objects sees and takes them in one step, and every change wakes
// the waiters to look again.

#include <memory>
#include <mutex>

#include "platform/base/Handles.h"

namespace kiv::platform {

enum class AcquireResult { Acquired, Abandoned, Busy };

class CWaitableObject : public HandleObject {
 public:
  using HandleObject::HandleObject;

  // The following run under the lock of WaitState().
  // Whether the thread could take the object now, as far as this process can tell.
  virtual bool IsReady(DWORD dwThreadId) const = 0;
  // Takes a ready object: resets an auto-reset event, owns a mutex. Busy
  // only for a named mutex that another process holds.
  virtual AcquireResult Acquire(DWORD dwThreadId) = 0;
  // Gives back what Acquire took, when a wait for all objects cannot take them all.
  virtual void Unacquire(DWORD dwThreadId) = 0;
};

// The lock over every signal state, and the wake-up of all waiters after a
// change (call it with the lock held or not).
std::mutex& WaitStateLock();
void WakeWaiters();

}  // namespace kiv::platform
