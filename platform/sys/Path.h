#pragma once
// Path text functions. Both '\' and '/' separate; paths that these functions
// build use '/'. A leading "X:" is read as a drive where the platform reads
// one, but the layer's own paths never carry a drive. Buffers that receive a
// path hold MAX_PATH units.

#include <cstddef>

#include "platform/base/Types.h"

#define MAX_PATH 260
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

using errno_t = int;

// The last component (after the last separator that something follows);
// the path itself when it has no separator.
LPWSTR PathFindFileNameW(LPCWSTR pszPath);
// The '.' that starts the last component's extension, or the terminator.
LPWSTR PathFindExtensionW(LPCWSTR pszPath);

// Joins the two with one separator and resolves "." and ".." components
// (a ".." that has nothing before it in a relative path is kept). FALSE when
// the result would not fit in MAX_PATH, leaving pszPath unchanged.
BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore);
// pszDir + pszFile as PathAppendW joins them, but an absolute pszFile stands
// alone. pszDest may be pszDir. NULL (and an empty pszDest) on failure.
LPWSTR PathCombineW(LPWSTR pszDest, LPCWSTR pszDir, LPCWSTR pszFile);

// Removes the last component and its separator, keeping a root; FALSE when
// nothing was removed.
BOOL PathRemoveFileSpecW(LPWSTR pszPath);
// Replaces the extension (or appends pszExt when there is none); FALSE when
// the result would not fit in MAX_PATH.
BOOL PathRenameExtensionW(LPWSTR pszPath, LPCWSTR pszExt);
// Appends '/' unless the path is empty or already ends in a separator;
// returns the new terminator, or NULL when it would not fit in MAX_PATH.
LPWSTR PathAddBackslashW(LPWSTR pszPath);

// FALSE for paths starting with a separator or a drive.
BOOL PathIsRelativeW(LPCWSTR pszPath);
// TRUE when a file or folder is there.
BOOL PathFileExistsW(LPCWSTR pszPath);

// Splits a path into drive, folder (with its trailing separator), file name
// and extension (with its '.'). A null buffer must come with size 0. EINVAL
// (buffers untouched) for a null path or a mismatched buffer, ERANGE (all
// buffers emptied) when a part does not fit.
errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, size_t driveNumberOfElements, WCHAR* dir,
                      size_t dirNumberOfElements, WCHAR* fname, size_t nameNumberOfElements, WCHAR* ext,
                      size_t extNumberOfElements);

template <size_t nDrive, size_t nDir, size_t nName, size_t nExt>
errno_t _wsplitpath_s(const WCHAR* path, WCHAR (&drive)[nDrive], WCHAR (&dir)[nDir], WCHAR (&fname)[nName],
                      WCHAR (&ext)[nExt]) {
  return _wsplitpath_s(path, drive, nDrive, dir, nDir, fname, nName, ext, nExt);
}
