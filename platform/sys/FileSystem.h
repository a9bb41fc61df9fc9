#pragma once
// Operations on names in the file system: delete, move, create folders,
// attributes, the working folder and the temporary folder. Paths accept
// '\' and '/'; paths handed back use '/'.

#include "platform/base/Types.h"
#include "platform/sys/File.h"
#include "platform/sys/Security.h"

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

BOOL DeleteFileW(LPCWSTR lpFileName);

// Moves a file or folder and replaces an existing target file in one atomic
// step (rename), so a reader never finds the target missing.
BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
// Without MOVEFILE_REPLACE_EXISTING an existing target fails the move with
// ERROR_ALREADY_EXISTS. Moves across file systems fail with
// ERROR_NOT_SAME_DEVICE (copying is not offered).
BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);

// ERROR_ALREADY_EXISTS when something is there, ERROR_PATH_NOT_FOUND when
// the parent folder is missing.
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);

// FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_READONLY for files
// nobody may write, FILE_ATTRIBUTE_NORMAL otherwise; INVALID_FILE_ATTRIBUTES
// with the last error when nothing is there.
DWORD GetFileAttributesW(LPCWSTR lpFileName);

// Both return the length without the terminator, or the buffer size needed
// (terminator included) when the buffer is too small. The temporary folder
// ($TMPDIR, else /tmp) ends in '/'.
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);
