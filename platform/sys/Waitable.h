#pragma once
// The objects that the wait functions wait for (events, threads, mutexes).
// Their signal states live under one process-wide lock, so a wait for
// several objects sees and takes them in one step. A change wakes only the
// waits that look at the changed object: waking every waiting thread on every
// event made each hand-out to a pool of workers cost a round of wake-ups.
// The wake-up is sent after the lock is left, so the woken thread does not
// go straight back to sleep on the lock; the signal is shared for that.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/Handles.h"

namespace kiv::platform {

enum class AcquireResult { Acquired, Abandoned, Busy };

using WaitSignal = std::shared_ptr<std::condition_variable>;
using WaitSignals = std::vector<WaitSignal>;

// Wakes what Waiters() gave; call it after leaving the lock.
void WakeWaiters(const WaitSignals& signals);

class CWaitableObject : public HandleObject {
 public:
  using HandleObject::HandleObject;

  // The following run under the lock of LockWaitState().
  // Whether the thread could take the object now, as far as this process can tell.
  virtual bool IsReady(DWORD dwThreadId) const = 0;
  // Takes a ready object: resets an auto-reset event, owns a mutex. Busy
  // only for a named mutex that another process holds.
  virtual AcquireResult Acquire(DWORD dwThreadId) = 0;
  // Gives back what Acquire took, when a wait for all objects cannot take them all.
  virtual void Unacquire(DWORD dwThreadId) = 0;

  // Under the lock: a wait registers its signal for as long as it sleeps.
  void AddWaiter(const WaitSignal& signal) { m_waiters.push_back(signal); }
  void RemoveWaiter(const WaitSignal& signal);
  // Under the lock, after the object may have become ready: the waits to wake.
  WaitSignals Changed() const { return m_waiters; }

 private:
  WaitSignals m_waiters;
};

// Takes the lock over every signal state.
std::unique_lock<std::mutex> LockWaitState();

}  // namespace kiv::platform
