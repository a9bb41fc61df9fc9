#include "platform/sys/Wait.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <vector>

#include "platform/base/NeverDestroyed.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Waitable.h"

namespace kiv::platform {
namespace {

using Clock = std::chrono::steady_clock;
using WaitList = std::vector<std::shared_ptr<CWaitableObject>>;

// Registers one thread's signal with every object of its wait while it sleeps.
class CWaitRegistration {
 public:
  CWaitRegistration(const WaitList& objects, WaitSignal signal) : m_objects(objects), m_signal(std::move(signal)) {
    for (const auto& object : m_objects) object->AddWaiter(m_signal);
  }
  ~CWaitRegistration() {
    for (const auto& object : m_objects) object->RemoveWaiter(m_signal);
  }
  CWaitRegistration(const CWaitRegistration&) = delete;
  CWaitRegistration& operator=(const CWaitRegistration&) = delete;

 private:
  const WaitList& m_objects;
  const WaitSignal m_signal;
};

// How long a wait sleeps between tries while a named mutex is held by
// another process, whose release nothing here can announce.
constexpr auto kFirstPoll = std::chrono::milliseconds(1);
constexpr auto kLongestPoll = std::chrono::milliseconds(10);

// One attempt under the lock: the result code, or nullopt to wait on.
std::optional<DWORD> TryAny(const WaitList& objects, DWORD tid, bool* pBusy) {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]->IsReady(tid)) continue;
    const AcquireResult r = objects[i]->Acquire(tid);
    if (r == AcquireResult::Busy) {
      *pBusy = true;
      continue;
    }
    return static_cast<DWORD>(i) + (r == AcquireResult::Abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0);
  }
  return std::nullopt;
}

std::optional<DWORD> TryAll(const WaitList& objects, DWORD tid, bool* pBusy) {
  for (const auto& object : objects) {
    if (!object->IsReady(tid)) return std::nullopt;
  }
  std::optional<size_t> abandoned;
  for (size_t i = 0; i < objects.size(); ++i) {
    const AcquireResult r = objects[i]->Acquire(tid);
    if (r == AcquireResult::Busy) {
      while (i-- > 0) objects[i]->Unacquire(tid);
      *pBusy = true;
      return std::nullopt;
    }
    if (r == AcquireResult::Abandoned && !abandoned) abandoned = i;
  }
  return abandoned ? WAIT_ABANDONED_0 + static_cast<DWORD>(*abandoned) : WAIT_OBJECT_0;
}

DWORD Wait(const WaitList& objects, bool bAll, DWORD dwMilliseconds) {
  const DWORD tid = GetCurrentThreadId();
  const auto deadline = Clock::now() + std::chrono::milliseconds(dwMilliseconds);
  auto poll = kFirstPoll;
  // Made once per wait that has to sleep; a waker may still hold it after the wait returned.
  WaitSignal signal;
  std::unique_lock<std::mutex> lock = LockWaitState();
  std::optional<CWaitRegistration> registration;
  for (;;) {
    bool bBusy = false;
    const auto result = bAll ? TryAll(objects, tid, &bBusy) : TryAny(objects, tid, &bBusy);
    if (result) return *result;
    const auto now = Clock::now();
    if (dwMilliseconds != INFINITE && now >= deadline) return WAIT_TIMEOUT;
    auto until = dwMilliseconds == INFINITE ? Clock::time_point::max() : deadline;
    if (bBusy) {
      until = std::min(until, now + poll);
      poll = std::min(poll * 2, kLongestPoll);
    }
    if (!registration) {
      signal = std::make_shared<std::condition_variable>();
      registration.emplace(objects, signal);
    }
    if (until == Clock::time_point::max())
      signal->wait(lock);
    else
      signal->wait_until(lock, until);
  }
}

}  // namespace

std::unique_lock<std::mutex> LockWaitState() {
  static kiv::platform::NeverDestroyed<std::mutex> s_Lock;  // outlives threads that wait at exit
  return std::unique_lock<std::mutex>(*s_Lock);
}

void CWaitableObject::RemoveWaiter(const WaitSignal& signal) {
  const auto it = std::find(m_waiters.begin(), m_waiters.end(), signal);
  if (it != m_waiters.end()) m_waiters.erase(it);
}

void WakeWaiters(const WaitSignals& signals) {
  for (const WaitSignal& signal : signals) signal->notify_one();
}

}  // namespace kiv::platform

using kiv::platform::CWaitableObject;
using kiv::platform::FindHandle;
using kiv::platform::HandleKind;
using kiv::platform::Wait;
using kiv::platform::WaitList;

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  WaitList objects;
  for (DWORD i = 0; i < nCount; ++i) {
    auto object = std::dynamic_pointer_cast<CWaitableObject>(
        FindHandle(reinterpret_cast<uintptr_t>(lpHandles[i]), HandleKind::Any));
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (bWaitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  return Wait(objects, bWaitAll != FALSE, dwMilliseconds);
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}
