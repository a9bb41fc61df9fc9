#pragma once
// The seam between the layer's wide paths and the file system's: wide paths
// accept both separators and become UTF-8 with '/'; native paths come back
// as UTF-16 with '/'.

#include <optional>
#include <string>

#include "platform/base/Types.h"

namespace kiv::platform {

// nullopt with the last error set: ERROR_INVALID_PARAMETER for null,
// ERROR_PATH_NOT_FOUND for an empty path, ERROR_INVALID_NAME for text that
// is not valid UTF-16.
std::optional<std::string> ToNativePath(LPCWSTR pszPath);

std::u16string FromNativePath(const std::string& path);

// The code for a path that does not exist: ERROR_FILE_NOT_FOUND when its
// folder exists, ERROR_PATH_NOT_FOUND when the folder is missing too.
DWORD MissingPathError(const std::string& path);

// SetLastError from errno, telling a missing file from a missing folder.
void SetLastErrorForPath(int err, const std::string& path);

// Copies text and its terminator into a caller's buffer of nSize units, the
// way the "get a string" calls do: the length without the terminator when it
// fits, otherwise the size needed including the terminator (buffer untouched).
DWORD CopyToBuffer(const std::u16string& text, LPWSTR pBuffer, DWORD nSize);

}  // namespace kiv::platform
