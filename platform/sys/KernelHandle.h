#pragma once
// Closing the handles of kernel objects: files, mappings, events, mutexes
// and threads. An object dies with its last handle unless something else
// still uses it (a running thread, a mapped view, a file under a mapping).

#include "platform/base/Types.h"

// FALSE with ERROR_INVALID_HANDLE for anything that is not a live kernel
// handle (window, GDI and module handles included).
BOOL CloseHandle(HANDLE hObject);
