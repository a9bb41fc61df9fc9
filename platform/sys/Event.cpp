#include "platform/sys/Event.h"

#include "platform/base/Errors.h"
#include "platform/sys/Waitable.h"

namespace kiv::platform {
namespace {

class CEventObject : public CWaitableObject {
 public:
  CEventObject(bool bManual, bool bSignalled)
      : CWaitableObject(HandleKind::Event), m_bManual(bManual), m_bSignalled(bSignalled) {}

  bool IsReady(DWORD) const override { return m_bSignalled; }
  AcquireResult Acquire(DWORD) override {
    if (!m_bManual) m_bSignalled = false;
    return AcquireResult::Acquired;
  }
  void Unacquire(DWORD) override { m_bSignalled = true; }

  void Set(bool bSignalled) {
    WaitSignals waiters;
    {
      const auto guard = LockWaitState();
      m_bSignalled = bSignalled;
      if (bSignalled) waiters = Changed();
    }
    WakeWaiters(waiters);
  }

 private:
  const bool m_bManual;
  bool m_bSignalled;
};

BOOL SetState(HANDLE hEvent, bool bSignalled) {
  auto event = HandleCast<CEventObject>(hEvent, HandleKind::Event);
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  event->Set(bSignalled);
  return TRUE;
}

}  // namespace
}  // namespace kiv::platform

using kiv::platform::CEventObject;
using kiv::platform::RegisterHandle;
using kiv::platform::SetState;
using kiv::platform::ToHandle;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName) {
  if (lpName && *lpName) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return ToHandle<HANDLE>(
      RegisterHandle(std::make_shared<CEventObject>(bManualReset != FALSE, bInitialState != FALSE)));
}

BOOL SetEvent(HANDLE hEvent) { return SetState(hEvent, true); }

BOOL ResetEvent(HANDLE hEvent) { return SetState(hEvent, false); }
