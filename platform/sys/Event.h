#pragma once
// Events: a manual-reset event stays signalled until ResetEvent and releases
// every waiter; an auto-reset event releases exactly one waiter and resets
// itself. Named events are not offered.

#include "platform/base/Types.h"
#include "platform/sys/Security.h"

// NULL with ERROR_NOT_SUPPORTED for a name.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
