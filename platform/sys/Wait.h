#pragma once
// Waiting for events, threads and mutexes. Time-outs are real milliseconds
// (the replaceable clock drives only GetTickCount, Sleep and the local time).

#include "platform/base/Errors.h"
#include "platform/base/Types.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64u
// WAIT_TIMEOUT (258) comes with the error codes.

// WAIT_OBJECT_0, WAIT_ABANDONED (a mutex whose owner died while holding it;
// the caller now owns it), WAIT_TIMEOUT, or WAIT_FAILED with the last error
// (ERROR_INVALID_HANDLE for a handle that cannot be waited for).
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

// Wait any: WAIT_OBJECT_0 + the lowest index that is signalled, which alone
// is taken. Wait all: returns when every object can be taken at once and
// takes them all. WAIT_ABANDONED_0 + index when an abandoned mutex was among
// them. WAIT_FAILED with ERROR_INVALID_PARAMETER for no handles, more than
// MAXIMUM_WAIT_OBJECTS, or a handle given twice to a wait for all.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);
