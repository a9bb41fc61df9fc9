#pragma once
// The user's special folders. Only the desktop exists here: $KIV_DESKTOP_DIR
// (for tests), else $XDG_DESKTOP_DIR, else $HOME/Desktop.

#include "platform/base/Errors.h"
#include "platform/base/Types.h"
#include "platform/sys/Path.h"

#define CSIDL_DESKTOP 0x0000
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// pszPath gets MAX_PATH units. S_OK; E_FAIL when the folder is missing and
// CSIDL_FLAG_CREATE was not given (or it cannot be created); E_INVALIDARG
// for any other folder.
HRESULT SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPWSTR pszPath);
// The same with a BOOL result; fCreate creates the folder when it is missing.
BOOL SHGetSpecialFolderPathW(HWND hwndOwner, LPWSTR lpszPath, int csidl, BOOL fCreate);
