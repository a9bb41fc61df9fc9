#pragma once
// Mutexes, recursive within their owning thread. A named mutex is one object
// per name in the process and, between processes, a lock on a side file
// in the lock folder (see NamedLock.h). When the holder of a named mutex
// dies (its process ends, or every handle to it in its process is closed
// while it is owned), the next wait gets WAIT_ABANDONED and owns the mutex.
// Ownership by a thread that ends without releasing is not cleared.

#include "platform/base/Types.h"
#include "platform/sys/Security.h"
#include "platform/sys/SysErrors.h"

// A name already open in this process gives another handle to the same
// mutex with ERROR_ALREADY_EXISTS (bInitialOwner is then ignored); a named
// mutex held by another process is created without initial ownership.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
// FALSE with ERROR_NOT_OWNER when the calling thread does not own it.
BOOL ReleaseMutex(HANDLE hMutex);
