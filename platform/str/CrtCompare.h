#pragma once
// CRT-style comparison. The case-insensitive forms lower both sides first
// (ASCII letters for narrow text; ASCII and Latin letters for wide text), in
// every locale, and return the difference of the first differing units. A
// null argument gives _NLSCMPERROR.
//
// glibc's wcscmp and friends take wchar_t; the char16_t forms that libc
// already names carry a Kiv prefix instead of overloading libc's names.

#include "platform/base/Types.h"

#define _NLSCMPERROR 2147483647

int _wcsicmp(const WCHAR* psz1, const WCHAR* psz2);
int _wcsnicmp(const WCHAR* psz1, const WCHAR* psz2, size_t nCount);
int _stricmp(const char* psz1, const char* psz2);
int _strnicmp(const char* psz1, const char* psz2, size_t nCount);

int KivWcsCmp(const WCHAR* psz1, const WCHAR* psz2);
int KivWcsNCmp(const WCHAR* psz1, const WCHAR* psz2, size_t nCount);
