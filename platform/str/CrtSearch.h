#pragma once
// Length and search of UTF-16 text (glibc's wcslen family takes wchar_t).

#include "platform/base/Types.h"

size_t KivWcsLen(const WCHAR* psz);  // 0 for null
size_t KivWcsNLen(const WCHAR* psz, size_t nMax);
// Null when absent; searching for NUL finds the terminator.
const WCHAR* KivWcsChr(const WCHAR* psz, WCHAR ch);
const WCHAR* KivWcsRChr(const WCHAR* psz, WCHAR ch);
// An empty needle matches at the start.
const WCHAR* KivWcsStr(const WCHAR* psz, const WCHAR* pszSub);
