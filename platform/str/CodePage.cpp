#include "platform/str/CodePage.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "platform/base/Errors.h"
#include "platform/base/Utf.h"

namespace {

bool IsAnsi(UINT nCodePage) { return nCodePage == CP_ACP || nCodePage == CP_THREAD_ACP; }

// 0 when the code page and flags are acceptable, else the error to report.
DWORD CheckCodePage(UINT nCodePage, DWORD dwFlags, DWORD dwUtf8Flags, DWORD dwAnsiFlags) {
  if (nCodePage != CP_UTF8 && !IsAnsi(nCodePage)) return ERROR_INVALID_PARAMETER;
  const DWORD dwAllowed = nCodePage == CP_UTF8 ? dwUtf8Flags : dwAnsiFlags;
  return (dwFlags & ~dwAllowed) ? ERROR_INVALID_FLAGS : 0;
}

int Fail(DWORD dwError) {
  SetLastError(dwError);
  return 0;
}

// Hands the converted units to the caller by the buffer protocol.
template <typename C>
int Deliver(const std::basic_string<C>& text, C* pOut, int nOut) {
  const int n = static_cast<int>(text.size());
  if (nOut == 0) return n;
  if (n > nOut) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(text.begin(), text.end(), pOut);
  return n;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-8 of s with each lone surrogate replaced; false when one was found.
bool EncodeReplacing(std::u16string_view s, std::string_view replacement, std::string& out) {
  bool bClean = true;
  size_t iRun = 0;
  auto flush = [&](size_t iEnd) { out += kiv::platform::Utf16ToUtf8(s.substr(iRun, iEnd - iRun)); };
  for (size_t i = 0; i < s.size();) {
    if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
      i += 2;
    } else if (IsHigh(s[i]) || IsLow(s[i])) {
      flush(i);
      out += replacement;
      bClean = false;
      iRun = ++i;
    } else {
      ++i;
    }
  }
  flush(s.size());
  return bClean;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  if (DWORD e = CheckCodePage(CodePage, dwFlags, MB_ERR_INVALID_CHARS,
                              MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS))
    return Fail(e);
  if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !lpWideCharStr) || static_cast<const void*>(lpMultiByteStr) == lpWideCharStr)
    return Fail(ERROR_INVALID_PARAMETER);
  const size_t n =
      cbMultiByte == -1 ? std::char_traits<char>::length(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  try {
    std::u16string text(kiv::platform::Utf16Bound(n), u'\0');
    auto nDone = kiv::platform::Utf8ToUtf16(std::string_view(lpMultiByteStr, n), text.data(),
                                            (dwFlags & MB_ERR_INVALID_CHARS) != 0);
    if (!nDone) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    text.resize(*nDone);
    return Deliver(text, lpWideCharStr, cchWideChar);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  if (DWORD e = CheckCodePage(CodePage, dwFlags, WC_ERR_INVALID_CHARS,
                              WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_ERR_INVALID_CHARS | WC_COMPOSITECHECK |
                                  WC_NO_BEST_FIT_CHARS))
    return Fail(e);
  if (CodePage == CP_UTF8 && (lpDefaultChar || lpUsedDefaultChar)) return Fail(ERROR_INVALID_PARAMETER);
  if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !lpMultiByteStr) || static_cast<const void*>(lpWideCharStr) == lpMultiByteStr)
    return Fail(ERROR_INVALID_PARAMETER);
  const size_t n =
      cchWideChar == -1 ? std::char_traits<char16_t>::length(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
  const std::string_view replacement = lpDefaultChar ? std::string_view(lpDefaultChar, 1) : "\xEF\xBF\xBD";
  try {
    std::string text;
    const bool bClean = EncodeReplacing(std::u16string_view(lpWideCharStr, n), replacement, text);
    if (!bClean && (dwFlags & WC_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    if (lpUsedDefaultChar) *lpUsedDefaultChar = bClean ? FALSE : TRUE;
    return Deliver(text, lpMultiByteStr, cbMultiByte);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}
