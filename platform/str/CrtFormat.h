#pragma once
// The bounds-checked printf family of the platform's CRT for UTF-16 text,
// over the layer's formatter. They return the units written without the
// terminator, or -1 when the text was cut (with _TRUNCATE or a count smaller
// than the buffer) or could not be written; a text that does not fit
// otherwise leaves the buffer empty.

#include <cstdarg>

#include "platform/str/CrtCopy.h"

int _vsnwprintf_s(WCHAR* pszBuffer, size_t nBufferSize, size_t nCount, const WCHAR* pszFormat, va_list args);
int _snwprintf_s(WCHAR* pszBuffer, size_t nBufferSize, size_t nCount, const WCHAR* pszFormat, ...);
int vswprintf_s(WCHAR* pszBuffer, size_t nBufferSize, const WCHAR* pszFormat, va_list args);
int swprintf_s(WCHAR* pszBuffer, size_t nBufferSize, const WCHAR* pszFormat, ...);

template <size_t N>
int swprintf_s(WCHAR (&szBuffer)[N], const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = vswprintf_s(szBuffer, N, pszFormat, args);
  va_end(args);
  return n;
}

template <size_t N>
int _snwprintf_s(WCHAR (&szBuffer)[N], size_t nCount, const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = _vsnwprintf_s(szBuffer, N, nCount, pszFormat, args);
  va_end(args);
  return n;
}
