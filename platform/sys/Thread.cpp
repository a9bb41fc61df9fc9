#include "platform/sys/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>

#include "platform/base/Errors.h"
#include "platform/sys/Waitable.h"

namespace kiv::platform {
namespace {

std::atomic<DWORD> g_nNextThreadId{4};
thread_local DWORD t_nThreadId = 0;

DWORD NewThreadId() { return g_nNextThreadId.fetch_add(4); }

class CThreadObject : public CWaitableObject {
 public:
  CThreadObject(LPTHREAD_START_ROUTINE pfn, LPVOID pParam)
      : CWaitableObject(HandleKind::Thread), m_nId(NewThreadId()), m_pfnStart(pfn), m_pParam(pParam) {}

  bool IsReady(DWORD) const override { return m_bFinished; }
  AcquireResult Acquire(DWORD) override { return AcquireResult::Acquired; }
  void Unacquire(DWORD) override {}

  DWORD Id() const { return m_nId; }
  DWORD ExitCode() const {
    const auto guard = LockWaitState();
    return m_bFinished ? m_nExitCode : STILL_ACTIVE;
  }

  void Run() {
    t_nThreadId = m_nId;
    const DWORD code = m_pfnStart(m_pParam);
    WaitSignals waiters;
    {
      const auto guard = LockWaitState();
      m_nExitCode = code;
      m_bFinished = true;
      waiters = Changed();
    }
    WakeWaiters(waiters);
  }

 private:
  const DWORD m_nId;
  const LPTHREAD_START_ROUTINE m_pfnStart;
  const LPVOID m_pParam;
  DWORD m_nExitCode = STILL_ACTIVE;
  bool m_bFinished = false;
};

void* ThreadMain(void* pArg) noexcept {
  // The thread keeps its object alive until it has published its result.
  std::shared_ptr<CThreadObject> self(std::move(*static_cast<std::shared_ptr<CThreadObject>*>(pArg)));
  delete static_cast<std::shared_ptr<CThreadObject>*>(pArg);
  self->Run();
  return nullptr;
}

bool StartThread(const std::shared_ptr<CThreadObject>& thread, SIZE_T nStackSize) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (nStackSize) {
    const auto page = static_cast<SIZE_T>(::sysconf(_SC_PAGESIZE));
    const SIZE_T rounded = (nStackSize + page - 1) / page * page;
    pthread_attr_setstacksize(&attr, std::max<SIZE_T>(rounded, PTHREAD_STACK_MIN));
  }
  auto* arg = new std::shared_ptr<CThreadObject>(thread);
  pthread_t id;
  const int err = pthread_create(&id, &attr, ThreadMain, arg);
  pthread_attr_destroy(&attr);
  if (err != 0) {
    delete arg;
    SetLastError(err == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : Win32ErrorFromErrno(err));
    return false;
  }
  return true;
}

}  // namespace
}  // namespace kiv::platform

using kiv::platform::CThreadObject;
using kiv::platform::HandleCast;
using kiv::platform::HandleKind;
using kiv::platform::NewThreadId;
using kiv::platform::RegisterHandle;
using kiv::platform::StartThread;
using kiv::platform::t_nThreadId;
using kiv::platform::ToHandle;
using kiv::platform::UnregisterHandle;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (dwCreationFlags & CREATE_SUSPENDED) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto thread = std::make_shared<CThreadObject>(lpStartAddress, lpParameter);
  // Registered first, so the handle is valid even if the thread ends at once.
  const uintptr_t handle = RegisterHandle(thread);
  if (!StartThread(thread, dwStackSize)) {
    UnregisterHandle(handle);
    return nullptr;
  }
  if (lpThreadId) *lpThreadId = thread->Id();
  return ToHandle<HANDLE>(handle);
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  if (!lpExitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto thread = HandleCast<CThreadObject>(hThread, HandleKind::Thread);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *lpExitCode = thread->ExitCode();
  return TRUE;
}

DWORD GetCurrentThreadId() {
  if (t_nThreadId == 0) t_nThreadId = NewThreadId();
  return t_nThreadId;
}

BOOL KivSetCurrentThreadBatchScheduling() {
  const sched_param param{};
  return pthread_setschedparam(pthread_self(), SCHED_BATCH, &param) == 0 ? TRUE : FALSE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
