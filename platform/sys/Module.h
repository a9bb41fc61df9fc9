#pragma once
// The program's own module. GetModuleHandleW(NULL) is a handle-table object
// of kind Module, registered on first use and never closed (CloseHandle
// refuses it); the resources of a module attach to it.

#include "platform/base/Errors.h"
#include "platform/base/Types.h"
#include "platform/sys/Path.h"

// NULL (or the main module's handle) names the running program; other
// modules do not exist here (ERROR_MOD_NOT_FOUND).
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);

// The program's full path from /proc/self/exe, with '/'. Returns its length;
// when nSize is too small, the path is cut to nSize - 1 units and
// terminated, nSize is returned and the last error is
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
