#include "platform/sys/SpecialFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/sys/NativePath.h"

using kiv::platform::CopyToBuffer;
using kiv::platform::FromNativePath;
using kiv::platform::SetLastErrorFromErrno;

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

std::string DesktopFolder() {
  for (const char* name : {"KIV_DESKTOP_DIR", "XDG_DESKTOP_DIR"}) {
    if (const char* dir = std::getenv(name); dir && *dir) return dir;
  }
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/Desktop";
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder and any missing parent.
bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string prefix = path.substr(0, i);
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      SetLastErrorFromErrno();
      return false;
    }
  }
  if (IsFolder(path)) return true;
  SetLastError(ERROR_ACCESS_DENIED);  // a file stands where the folder should be
  return false;
}

}  // namespace

HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR pszPath) {
  const int folder = csidl & ~CSIDL_FLAG_MASK;
  if (!pszPath || (folder != CSIDL_DESKTOP && folder != CSIDL_DESKTOPDIRECTORY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return E_INVALIDARG;
  }
  const std::string path = DesktopFolder();
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return E_FAIL;
  }
  if (!IsFolder(path)) {
    if (!(csidl & CSIDL_FLAG_CREATE)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return E_FAIL;
    }
    if (!MakeFolders(path)) return E_FAIL;
  }
  const std::u16string wide = FromNativePath(path);
  if (wide.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  }
  CopyToBuffer(wide, pszPath, MAX_PATH);
  return S_OK;
}

BOOL SHGetSpecialFolderPathW(HWND hwndOwner, LPWSTR lpszPath, int csidl, BOOL fCreate) {
  const int flags = fCreate ? CSIDL_FLAG_CREATE : 0;
  return SUCCEEDED(SHGetFolderPathW(hwndOwner, (csidl & ~CSIDL_FLAG_MASK) | flags, nullptr, 0, lpszPath)) ? TRUE
                                                                                                          : FALSE;
}
