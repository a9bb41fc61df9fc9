#pragma once
// The objects that the wait functions wait for (events, threads, mutexes).
// Their signal states live under one process-wide lock, so a wait for
// several objects sees and takes them in one step. A change wakes only the
// waits that look at the changed object: waking every waiting thread on every
// event made each hand-out to a pool of workers cost a round of wake-ups.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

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

  // Under the lock: a wait registers its signal for as long as it sleeps.
  void AddWaiter(std::condition_variable* pSignal) { m_waiters.push_back(pSignal); }
  void RemoveWaiter(std::condition_variable* pSignal);
  // Under the lock, after the object may have become ready.
  void WakeWaiters() const;

 private:
  std::vector<std::condition_variable*> m_waiters;
};

// The lock over every signal state.
std::mutex& WaitStateLock();

}  // namespace kiv::platform
