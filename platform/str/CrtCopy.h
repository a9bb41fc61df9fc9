#pragma once
// The bounds-checked copies of the platform's CRT for UTF-16 text. Bad
// arguments return EINVAL and a too small buffer ERANGE, with the buffer
// left empty when it can be written at all; with _TRUNCATE the copy is cut
// to fit and STRUNCATE returned.

#include <cerrno>

#include "platform/base/Types.h"

using errno_t = int;
#define _TRUNCATE (static_cast<size_t>(-1))
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

errno_t wcscpy_s(WCHAR* pszDest, size_t nDestSize, const WCHAR* pszSrc);
errno_t wcsncpy_s(WCHAR* pszDest, size_t nDestSize, const WCHAR* pszSrc, size_t nCount);
errno_t wcscat_s(WCHAR* pszDest, size_t nDestSize, const WCHAR* pszSrc);

template <size_t N>
errno_t wcscpy_s(WCHAR (&szDest)[N], const WCHAR* pszSrc) {
  return wcscpy_s(szDest, N, pszSrc);
}
template <size_t N>
errno_t wcsncpy_s(WCHAR (&szDest)[N], const WCHAR* pszSrc, size_t nCount) {
  return wcsncpy_s(szDest, N, pszSrc, nCount);
}
template <size_t N>
errno_t wcscat_s(WCHAR (&szDest)[N], const WCHAR* pszSrc) {
  return wcscat_s(szDest, N, pszSrc);
}
