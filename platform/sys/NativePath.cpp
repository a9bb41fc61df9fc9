#include "platform/sys/NativePath.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/Errors.h"
#include "platform/base/Utf.h"

namespace kiv::platform {

std::optional<std::string> ToNativePath(LPCWSTR pszPath) {
  if (!pszPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  std::u16string wide(pszPath, WideLength(pszPath));
  if (wide.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  std::replace(wide.begin(), wide.end(), u'\\', u'/');
  auto narrow = Utf16ToUtf8Strict(wide);
  if (!narrow) SetLastError(ERROR_INVALID_NAME);
  return narrow;
}

std::u16string FromNativePath(const std::string& path) { return Utf8ToUtf16(path); }

DWORD MissingPathError(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const auto cut = folder.find_last_of('/');
  if (cut == std::string::npos) return ERROR_FILE_NOT_FOUND;  // relative to the working folder
  folder.resize(cut == 0 ? 1 : cut);
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

void SetLastErrorForPath(int err, const std::string& path) {
  SetLastError(err == ENOENT ? MissingPathError(path) : Win32ErrorFromErrno(err));
}

DWORD CopyToBuffer(const std::u16string& text, LPWSTR pBuffer, DWORD nSize) {
  const auto needed = static_cast<DWORD>(text.size() + 1);
  if (!pBuffer || nSize < needed) return needed;
  std::copy(text.begin(), text.end(), pBuffer);
  pBuffer[text.size()] = 0;
  return needed - 1;
}

}  // namespace kiv::platform
