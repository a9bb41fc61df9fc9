#include "platform/sys/Mutex.h"

#include <map>
#include <string>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/base/Utf.h"
#include "platform/sys/NamedLock.h"
#include "platform/sys/SysErrors.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Waitable.h"

namespace kiv::platform {
namespace {

class CMutexObject : public CWaitableObject {
 public:
  explicit CMutexObject(std::unique_ptr<CNamedLock> pLock)
      : CWaitableObject(HandleKind::Mutex), m_pLock(std::move(pLock)) {}

  bool IsReady(DWORD tid) const override { return m_nOwner == 0 || m_nOwner == tid; }

  AcquireResult Acquire(DWORD tid) override {
    if (m_nOwner == tid) {
      ++m_nCount;
      return AcquireResult::Acquired;
    }
    const AcquireResult r = m_pLock ? m_pLock->TryLock() : AcquireResult::Acquired;
    if (r == AcquireResult::Busy) return r;
    m_nOwner = tid;
    m_nCount = 1;
    m_bTakenAbandoned = r == AcquireResult::Abandoned;
    return r;
  }

  void Unacquire(DWORD) override { Drop(m_bTakenAbandoned); }

  // Under the wait lock.
  bool Release(DWORD tid) {
    if (m_nOwner != tid || m_nCount == 0) return false;
    Drop(false);
    return true;
  }

 private:
  void Drop(bool bKeepMark) {
    if (--m_nCount > 0) return;
    m_nOwner = 0;
    if (m_pLock) m_pLock->Unlock(bKeepMark);
  }

  std::unique_ptr<CNamedLock> m_pLock;  // null for an unnamed mutex
  DWORD m_nOwner = 0;
  DWORD m_nCount = 0;
  bool m_bTakenAbandoned = false;
};

struct NamedMutexes {
  std::mutex lock;
  std::map<std::u16string, std::weak_ptr<CMutexObject>> byName;
};

NamedMutexes& Registry() {
  static kiv::platform::NeverDestroyed<NamedMutexes> registry;
  return *registry;
}

void TakeInitialOwnership(CMutexObject& mutex) {
  const auto guard = LockWaitState();
  mutex.Acquire(GetCurrentThreadId());  // Busy (held elsewhere) leaves it unowned
}

HANDLE CreateNamed(std::u16string name, bool bInitialOwner) {
  auto& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (auto existing = registry.byName[name].lock()) {
    const auto handle = RegisterHandle(existing);
    SetLastError(ERROR_ALREADY_EXISTS);
    return ToHandle<HANDLE>(handle);
  }
  auto pLock = CNamedLock::Open(name);
  if (!pLock) {
    registry.byName.erase(name);
    return nullptr;
  }
  auto mutex = std::make_shared<CMutexObject>(std::move(pLock));
  if (bInitialOwner) TakeInitialOwnership(*mutex);
  registry.byName[name] = mutex;
  const auto handle = RegisterHandle(std::move(mutex));
  SetLastError(ERROR_SUCCESS);
  return ToHandle<HANDLE>(handle);
}

}  // namespace
}  // namespace kiv::platform

using kiv::platform::CMutexObject;
using kiv::platform::CreateNamed;
using kiv::platform::HandleCast;
using kiv::platform::HandleKind;
using kiv::platform::LockWaitState;
using kiv::platform::RegisterHandle;
using kiv::platform::TakeInitialOwnership;
using kiv::platform::ToHandle;
using kiv::platform::WaitSignals;
using kiv::platform::WakeWaiters;
using kiv::platform::WideLength;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR lpName) {
  if (lpName && *lpName) return CreateNamed(std::u16string(lpName, WideLength(lpName)), bInitialOwner != FALSE);
  auto mutex = std::make_shared<CMutexObject>(nullptr);
  if (bInitialOwner) TakeInitialOwnership(*mutex);
  SetLastError(ERROR_SUCCESS);
  return ToHandle<HANDLE>(RegisterHandle(std::move(mutex)));
}

BOOL ReleaseMutex(HANDLE hMutex) {
  auto mutex = HandleCast<CMutexObject>(hMutex, HandleKind::Mutex);
  if (!mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  WaitSignals waiters;
  {
    const auto guard = LockWaitState();
    if (!mutex->Release(GetCurrentThreadId())) {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    waiters = mutex->Changed();
  }
  WakeWaiters(waiters);
  return TRUE;
}
