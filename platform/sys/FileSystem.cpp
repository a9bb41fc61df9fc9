#include "platform/sys/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/Errors.h"
#include "platform/sys/NativePath.h"
#include "platform/sys/SysErrors.h"

using kiv::platform::CopyToBuffer;
using kiv::platform::FromNativePath;
using kiv::platform::MissingPathError;
using kiv::platform::SetLastErrorForPath;
using kiv::platform::SetLastErrorFromErrno;
using kiv::platform::ToNativePath;
using kiv::platform::Win32ErrorFromErrno;

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void SetMoveError(int err, const std::string& from) {
  if (err == EXDEV)
    SetLastError(ERROR_NOT_SAME_DEVICE);
  else if (err == EEXIST)
    SetLastError(ERROR_ALREADY_EXISTS);
  else if (err == ENOENT && !Exists(from))
    SetLastError(MissingPathError(from));
  else if (err == ENOENT)
    SetLastError(ERROR_PATH_NOT_FOUND);  // the target's folder is missing
  else
    SetLastError(Win32ErrorFromErrno(err));
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse atomically: check, then move.
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

BOOL DeleteFileW(LPCWSTR lpFileName) {
  auto path = ToNativePath(lpFileName);
  if (!path) return FALSE;
  if (::unlink(path->c_str()) != 0) {
    SetLastErrorForPath(errno, *path);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_REPLACE_EXISTING);
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  if (!lpNewFileName) {  // deleting at the next restart is not offered
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto from = ToNativePath(lpExistingFileName);
  if (!from) return FALSE;
  auto to = ToNativePath(lpNewFileName);
  if (!to) return FALSE;
  const bool bMoved =
      (dwFlags & MOVEFILE_REPLACE_EXISTING) ? ::rename(from->c_str(), to->c_str()) == 0 : RenameNoReplace(*from, *to);
  if (!bMoved) {
    SetMoveError(errno, *from);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  auto path = ToNativePath(lpPathName);
  if (!path) return FALSE;
  if (::mkdir(path->c_str(), 0777) != 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  auto path = ToNativePath(lpFileName);
  if (!path) return INVALID_FILE_ATTRIBUTES;
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0) {
    SetLastErrorForPath(errno, *path);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) {
    SetLastErrorFromErrno();
    return 0;
  }
  const std::u16string wide = FromNativePath(cwd);
  std::free(cwd);
  return CopyToBuffer(wide, lpBuffer, nBufferLength);
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const char* env = std::getenv("TMPDIR");
  std::string folder = env && *env ? env : "/tmp";
  if (folder.back() != '/') folder += '/';
  return CopyToBuffer(FromNativePath(folder), lpBuffer, nBufferLength);
}
