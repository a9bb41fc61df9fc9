#include <string_view>

#include "platform/base/Errors.h"
#include "platform/base/Utf.h"
#include "platform/sys/FormatMessage.h"
#include "platform/sys/SysErrors.h"

namespace {

struct Message {
  uint32_t nId;
  const char* pszText;
};

// HRESULTs of the null facility, by their full value.
constexpr Message kHResultTexts[] = {
    {0x80004001u, "Not implemented\r\n"},   {0x80004002u, "No such interface supported\r\n"},
    {0x80004003u, "Invalid pointer\r\n"},   {0x80004004u, "Operation aborted\r\n"},
    {0x80004005u, "Unspecified error\r\n"}, {0x8000FFFFu, "Catastrophic failure\r\n"},
};

// Win32 codes, also reached through HRESULT_FROM_WIN32 (E_ACCESSDENIED,
// E_HANDLE, E_OUTOFMEMORY, E_INVALIDARG are among them).
constexpr Message kWin32Texts[] = {
    {0, "The operation completed successfully.\r\n"},
    {1, "Incorrect function.\r\n"},
    {2, "The system cannot find the file specified.\r\n"},
    {3, "The system cannot find the path specified.\r\n"},
    {4, "The system cannot open the file.\r\n"},
    {5, "Access is denied.\r\n"},
    {6, "The handle is invalid.\r\n"},
    {8, "Not enough storage is available to process this command.\r\n"},
    {13, "The data is invalid.\r\n"},
    {14, "Not enough storage is available to complete this operation.\r\n"},
    {32, "The process cannot access the file because it is being used by another process.\r\n"},
    {50, "The request is not supported.\r\n"},
    {80, "The file exists.\r\n"},
    {87, "The parameter is incorrect.\r\n"},
    {109, "The pipe has been ended.\r\n"},
    {112, "There is not enough space on the disk.\r\n"},
    {122, "The data area passed to a system call is too small.\r\n"},
    {123, "The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {183, "Cannot create a file when that file already exists.\r\n"},
    {206, "The filename or extension is too long.\r\n"},
    {258, "The wait operation timed out.\r\n"},
    {288, "Attempt to release mutex not owned by caller.\r\n"},
    {1400, "Invalid window handle.\r\n"},
    {1460, "This operation returned because the timeout period expired.\r\n"},
};

const char* Lookup(DWORD id) {
  for (const auto& m : kHResultTexts) {
    if (m.nId == id) return m.pszText;
  }
  const bool bWin32HResult = (id & 0xFFFF0000u) == 0x80070000u;
  if (id > 0xFFFFu && !bWin32HResult) return nullptr;
  const DWORD code = id & 0xFFFFu;
  for (const auto& m : kWin32Texts) {
    if (m.nId == code) return m.pszText;
  }
  return nullptr;
}

// The text for the request, or null with the last error set.
const char* Find(DWORD dwFlags, DWORD dwMessageId) {
  if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) ||
      (dwFlags & (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const char* text = Lookup(dwMessageId);
  if (!text) SetLastError(ERROR_MR_MID_NOT_FOUND);
  return text;
}

template <typename Char>
DWORD Store(std::basic_string_view<Char> text, Char* lpBuffer, DWORD nSize) {
  if (!lpBuffer || text.size() + 1 > nSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  text.copy(lpBuffer, text.size());
  lpBuffer[text.size()] = 0;
  return static_cast<DWORD>(text.size());
}

}  // namespace

DWORD FormatMessageA(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize, va_list*) {
  const char* text = Find(dwFlags, dwMessageId);
  return text ? Store(std::string_view(text), lpBuffer, nSize) : 0;
}

DWORD FormatMessageW(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPWSTR lpBuffer, DWORD nSize, va_list*) {
  const char* text = Find(dwFlags, dwMessageId);
  if (!text) return 0;
  const std::u16string wide = kiv::platform::Utf8ToUtf16(text);
  return Store(std::u16string_view(wide), lpBuffer, nSize);
}
