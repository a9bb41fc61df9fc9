#include "diagnostics/log/LogCharCode.h"

#include "platform/base/Utf.h"

namespace Kiv::Log {
namespace {

bool EncodeWithCodePage(UINT nCodePage, DWORD dwFlags, const WCHAR* pszText, int nLength, std::string& bytes) {
  const int nBytes = WideCharToMultiByte(nCodePage, dwFlags, pszText, nLength, nullptr, 0, nullptr, nullptr);
  if (nBytes <= 0) return false;
  bytes.resize(static_cast<size_t>(nBytes));
  return WideCharToMultiByte(nCodePage, dwFlags, pszText, nLength, bytes.data(), nBytes, nullptr, nullptr) == nBytes;
}

}  // namespace

bool EncodeLogText(LogCharCode nCharCode, const WCHAR* pszText, std::string& bytes) {
  bytes.clear();
  const int nLength = pszText ? static_cast<int>(kiv::platform::WideLength(pszText)) : 0;
  switch (nCharCode) {
    case LOG_CHARCODE_ANSI:
      // A character the code page cannot hold drops the whole line rather than
      // writing a substitute into the log.
      return nLength == 0 || EncodeWithCodePage(CP_ACP, WC_ERR_INVALID_CHARS, pszText, nLength, bytes);
    case LOG_CHARCODE_UTF8: return nLength == 0 || EncodeWithCodePage(CP_UTF8, 0, pszText, nLength, bytes);
    case LOG_CHARCODE_UTF16LE:
      bytes.reserve(static_cast<size_t>(nLength) * 2);
      for (int i = 0; i < nLength; ++i) {
        bytes.push_back(static_cast<char>(pszText[i] & 0xFF));
        bytes.push_back(static_cast<char>(pszText[i] >> 8));
      }
      return true;
    default: return false;
  }
}

std::string_view LogByteOrderMark(LogCharCode nCharCode) {
  switch (nCharCode) {
    case LOG_CHARCODE_UTF8: return "\xEF\xBB\xBF";
    case LOG_CHARCODE_UTF16LE: return "\xFF\xFE";
    default: return {};
  }
}

void EscapeLineBreaks(CStringW& sLine) {
  sLine.Replace(u"\r", u"\\r");
  sLine.Replace(u"\n", u"\\n");
}

}  // namespace Kiv::Log
