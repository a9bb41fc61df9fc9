#include "platform/str/CrtFormat.h"

#include <algorithm>

#include "platform/str/Formatter.h"

int _vsnwprintf_s(WCHAR* pszBuffer, size_t nBufferSize, size_t nCount, const WCHAR* pszFormat, va_list args) {
  if (!pszBuffer || nBufferSize == 0) {
    errno = EINVAL;
    return -1;
  }
  pszBuffer[0] = 0;
  if (!pszFormat) {
    errno = EINVAL;
    return -1;
  }
  // One unit more than the buffer holds shows whether the text was cut.
  kiv::platform::StringStorage<char16_t> text;
  const kiv::platform::FormatResult result = kiv::platform::AppendFormatV(text, pszFormat, args, nBufferSize);
  if (result == kiv::platform::FormatResult::Invalid) {
    errno = EINVAL;
    return -1;
  }
  const bool bTruncating = nCount == _TRUNCATE || nCount < nBufferSize;
  if (!bTruncating && text.size() >= nBufferSize) {
    errno = ERANGE;
    return -1;
  }
  const size_t nLimit = std::min(nCount, nBufferSize - 1);
  const size_t n = std::min(text.size(), nLimit);
  std::copy_n(text.data(), n, pszBuffer);
  pszBuffer[n] = 0;
  return n < text.size() ? -1 : static_cast<int>(n);
}

int vswprintf_s(WCHAR* pszBuffer, size_t nBufferSize, const WCHAR* pszFormat, va_list args) {
  return _vsnwprintf_s(pszBuffer, nBufferSize, nBufferSize, pszFormat, args);
}

namespace kiv::platform {

int SnwprintfArgs(WCHAR* pszBuffer, size_t nBufferSize, size_t nCount, const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = _vsnwprintf_s(pszBuffer, nBufferSize, nCount, pszFormat, args);
  va_end(args);
  return n;
}

}  // namespace kiv::platform
