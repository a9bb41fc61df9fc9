#pragma once
// Module resources. A module's resources are the tables registered under its
// name (ResourceTable.h); NULL and GetModuleHandleW(NULL) name the main
// program's. Types and names match by number, or as texts compared without
// regard to case. Resource data lives as long as the process: there is
// nothing to free.

#include "platform/base/Errors.h"
#include "platform/base/Types.h"
#include "platform/res/ResourceTypes.h"

// NULL on failure: ERROR_RESOURCE_TYPE_NOT_FOUND when the module has no
// resource of that type, ERROR_RESOURCE_NAME_NOT_FOUND when it has the type
// but not the name, ERROR_INVALID_HANDLE for a handle that is no module.
HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);

// The resource's size in bytes; 0 with ERROR_INVALID_HANDLE for a handle
// that FindResourceW did not give for that module (an empty resource gives 0
// and leaves the last error 0).
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);

// The handle of the resource's data; NULL with ERROR_INVALID_HANDLE as above.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);

// The first byte of the data (never NULL for a loaded resource, even an
// empty one); NULL with ERROR_INVALID_HANDLE for anything else.
LPVOID LockResource(HGLOBAL hResData);

// Always FALSE, as on every current version of the platform.
BOOL FreeResource(HGLOBAL hResData);

// The string uID of the module's string tables (blocks of 16 strings of
// type RT_STRING, block uID / 16 + 1, each string a length unit followed by
// its units). Copies at most cchBufferMax - 1 units and a terminator and
// returns the units copied; with cchBufferMax 0, *lpBuffer (taken as an
// LPWSTR*) receives a pointer to the unterminated string and its length is
// returned. 0 when the string does not exist (ERROR_RESOURCE_NAME_NOT_FOUND
// or the last error of the lookup) or for a null buffer
// (ERROR_INVALID_PARAMETER).
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
