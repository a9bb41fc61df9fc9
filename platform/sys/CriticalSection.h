#pragma once
// Critical sections: recursive locks within one process. The owning thread
// may enter again; it must leave as often as it entered. The spin count is
// kept but not used.

#include <pthread.h>

#include "platform/base/Types.h"

struct CRITICAL_SECTION {
  pthread_mutex_t Lock;
  DWORD OwningThread;  // GetCurrentThreadId of the owner, 0 when free
  LONG RecursionCount;
  DWORD SpinCount;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
using PCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
BOOL InitializeCriticalSectionEx(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount, DWORD Flags);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Leaving a section that the thread does not own changes nothing.
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
