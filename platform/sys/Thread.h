#pragma once
// Threads and the ids of threads and the process. A thread handle is
// signalled once the thread's function has returned; closing the handle does
// not stop the thread. Thread ids are this layer's own: small numbers that
// are never reused within the process, given out on a thread's first need.

#include "platform/base/Types.h"
#include "platform/sys/Security.h"

#define CREATE_SUSPENDED 0x00000004u
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000u
#define STILL_ACTIVE 259u

using LPTHREAD_START_ROUTINE = DWORD(WINAPI*)(LPVOID lpThreadParameter);
using PTHREAD_START_ROUTINE = LPTHREAD_START_ROUTINE;

// NULL with the last error when the thread cannot start; CREATE_SUSPENDED is
// not offered (ERROR_NOT_SUPPORTED).
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId);

// STILL_ACTIVE while the thread runs, then its function's result.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);

// This layer's own: the calling thread is scheduled for throughput, so that
// waking it never preempts the thread that woke it (a worker pool's hand-out
// would otherwise wait for the worker's whole job). FALSE where the system
// refuses.
BOOL KivSetCurrentThreadBatchScheduling();

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
