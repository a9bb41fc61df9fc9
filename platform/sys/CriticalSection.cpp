#include "platform/sys/CriticalSection.h"

#include "platform/base/Errors.h"
#include "platform/sys/Thread.h"

namespace {

bool Init(LPCRITICAL_SECTION cs, DWORD dwSpinCount) {
  pthread_mutexattr_t attr;
  if (pthread_mutexattr_init(&attr) != 0) return false;
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  const int err = pthread_mutex_init(&cs->Lock, &attr);
  pthread_mutexattr_destroy(&attr);
  if (err != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  cs->OwningThread = 0;
  cs->RecursionCount = 0;
  cs->SpinCount = dwSpinCount;
  return true;
}

// The owner field is read by threads that do not hold the lock (a wrong
// Leave), so it is accessed atomically.
void NoteEntered(LPCRITICAL_SECTION cs) {
  __atomic_store_n(&cs->OwningThread, GetCurrentThreadId(), __ATOMIC_RELAXED);
  ++cs->RecursionCount;
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { Init(lpCriticalSection, 0); }

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount) {
  return Init(lpCriticalSection, dwSpinCount) ? TRUE : FALSE;
}

BOOL InitializeCriticalSectionEx(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount, DWORD) {
  return Init(lpCriticalSection, dwSpinCount) ? TRUE : FALSE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutex_lock(&lpCriticalSection->Lock);
  NoteEntered(lpCriticalSection);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  if (pthread_mutex_trylock(&lpCriticalSection->Lock) != 0) return FALSE;
  NoteEntered(lpCriticalSection);
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  if (__atomic_load_n(&lpCriticalSection->OwningThread, __ATOMIC_RELAXED) != GetCurrentThreadId()) return;
  if (--lpCriticalSection->RecursionCount == 0)
    __atomic_store_n(&lpCriticalSection->OwningThread, 0u, __ATOMIC_RELAXED);
  pthread_mutex_unlock(&lpCriticalSection->Lock);
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { pthread_mutex_destroy(&lpCriticalSection->Lock); }
