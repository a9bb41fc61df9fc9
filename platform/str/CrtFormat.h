#pragma once
// The bounds-checked printf family of the platform's CRT for UTF-16 text,
// over the layer's formatter. They return the units written without the
// terminator, or -1 when the text was cut (with _TRUNCATE or a count smaller
// than the buffer) or could not be written; a text that does not fit
// otherwise leaves the buffer empty.

#include <cstdarg>

#include "platform/str/CrtCopy.h"
#include "platform/str/Formatter.h"

int _vsnwprintf_s(WCHAR* pszBuffer, size_t nBufferSize, size_t nCount, const WCHAR* pszFormat, va_list args);
int vswprintf_s(WCHAR* pszBuffer, size_t nBufferSize, const WCHAR* pszFormat, va_list args);

namespace kiv::platform {
int SnwprintfArgs(WCHAR* pszBuffer, size_t nBufferSize, size_t nCount, const WCHAR* pszFormat, ...);
}

template <typename... Args>
int _snwprintf_s(WCHAR* pszBuffer, size_t nBufferSize, size_t nCount, const WCHAR* pszFormat, const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);
  return kiv::platform::SnwprintfArgs(pszBuffer, nBufferSize, nCount, pszFormat, args...);
}

template <size_t N, typename... Args>
int _snwprintf_s(WCHAR (&szBuffer)[N], size_t nCount, const WCHAR* pszFormat, const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);
  return kiv::platform::SnwprintfArgs(szBuffer, N, nCount, pszFormat, args...);
}

// Without truncation: the whole text fits or the buffer stays empty.
template <typename... Args>
int swprintf_s(WCHAR* pszBuffer, size_t nBufferSize, const WCHAR* pszFormat, const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);
  return kiv::platform::SnwprintfArgs(pszBuffer, nBufferSize, nBufferSize, pszFormat, args...);
}

template <size_t N, typename... Args>
int swprintf_s(WCHAR (&szBuffer)[N], const WCHAR* pszFormat, const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);
  return kiv::platform::SnwprintfArgs(szBuffer, N, N, pszFormat, args...);
}
