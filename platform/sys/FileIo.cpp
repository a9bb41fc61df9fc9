#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/base/Errors.h"
#include "platform/sys/File.h"
#include "platform/sys/FileObject.h"

using kiv::platform::CFileObject;
using kiv::platform::FindFile;
using kiv::platform::SetLastErrorFromErrno;
using kiv::platform::Win32ErrorFromErrno;

namespace {

std::shared_ptr<CFileObject> FileFor(HANDLE hFile, bool bRead, bool bWrite) {
  auto file = FindFile(hFile);
  if (file && ((bRead && !file->CanRead()) || (bWrite && !file->CanWrite()))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return file;
}

bool SizeOf(const CFileObject& file, int64_t* pSize) {
  struct stat st {};
  if (::fstat(file.Fd(), &st) != 0) {
    SetLastErrorFromErrno();
    return false;
  }
  *pSize = st.st_size;
  return true;
}

// Moves the pointer only when the target is valid (not negative, at most nMax).
bool Seek(HANDLE hFile, int64_t nDistance, DWORD dwMoveMethod, int64_t nMax, int64_t* pNew) {
  if (dwMoveMethod > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  auto file = FindFile(hFile);
  if (!file) return false;
  int64_t base = 0;
  if (dwMoveMethod == FILE_CURRENT) {
    base = ::lseek(file->Fd(), 0, SEEK_CUR);
    if (base < 0) {
      SetLastErrorFromErrno();
      return false;
    }
  } else if (dwMoveMethod == FILE_END && !SizeOf(*file, &base)) {
    return false;
  }
  if (nDistance < 0 ? base + nDistance < 0 : base > nMax - nDistance) {
    SetLastError(nDistance < 0 ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
    return false;
  }
  if (::lseek(file->Fd(), base + nDistance, SEEK_SET) < 0) {
    SetLastErrorFromErrno();
    return false;
  }
  *pNew = base + nDistance;
  return true;
}

bool SizeOf(HANDLE hFile, int64_t* pSize) {
  auto file = FindFile(hFile);
  return file && SizeOf(*file, pSize);
}

}  // namespace

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto file = FileFor(hFile, true, false);
  if (!file) return FALSE;
  auto* p = static_cast<char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToRead) {
    const ssize_t n = ::read(file->Fd(), p + done, nNumberOfBytesToRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastErrorFromErrno();
      if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
      return FALSE;
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto file = FileFor(hFile, false, true);
  if (!file) return FALSE;
  const auto* p = static_cast<const char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToWrite) {
    const ssize_t n = ::write(file->Fd(), p + done, nNumberOfBytesToWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      SetLastError(n == 0 ? ERROR_WRITE_FAULT : Win32ErrorFromErrno(errno));
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LONG* lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  const int64_t distance =
      lpDistanceToMoveHigh
          ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                 static_cast<uint32_t>(lDistanceToMove))
          : lDistanceToMove;
  int64_t now = 0;
  const int64_t nMax = lpDistanceToMoveHigh ? std::numeric_limits<int64_t>::max() : 0xFFFFFFFFll;
  if (!Seek(hFile, distance, dwMoveMethod, nMax, &now)) return INVALID_SET_FILE_POINTER;
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(now) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(now);
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod) {
  int64_t now = 0;
  if (!Seek(hFile, liDistanceToMove.QuadPart, dwMoveMethod, std::numeric_limits<int64_t>::max(), &now)) return FALSE;
  if (lpNewFilePointer) lpNewFilePointer->QuadPart = now;
  return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  int64_t size = 0;
  if (!SizeOf(hFile, &size)) return INVALID_FILE_SIZE;
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  if (!lpFileSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t size = 0;
  if (!SizeOf(hFile, &size)) return FALSE;
  lpFileSize->QuadPart = size;
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
  auto file = FileFor(hFile, false, true);
  if (!file) return FALSE;
  if (::fdatasync(file->Fd()) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL SetEndOfFile(HANDLE hFile) {
  auto file = FileFor(hFile, false, true);
  if (!file) return FALSE;
  const off_t position = ::lseek(file->Fd(), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(file->Fd(), position) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}
