#include "platform/sys/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <utility>

#include "platform/base/Errors.h"
#include "platform/sys/FileObject.h"
#include "platform/sys/NativePath.h"

namespace kiv::platform {

CFileObject::~CFileObject() { ::close(m_fd); }

std::shared_ptr<CFileObject> FindFile(HANDLE hFile) {
  auto p = HandleCast<CFileObject>(hFile, HandleKind::File);
  if (!p) SetLastError(ERROR_INVALID_HANDLE);
  return p;
}

namespace {

struct OpenResult {
  int fd = -1;
  bool bExisted = false;
};

// As many links as the system follows in one name (Linux's MAXSYMLINKS).
constexpr int kMaxLinksFollowed = 40;

// Where a name that exists but opens as no file leads: a link to a file not
// yet made names its target, relative to the link's folder. A name that is
// no link stays as it is: another opener made the file in the meantime, and
// the next try opens it as existing.
void FollowLinkToMissingFile(std::string* pName) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(pName->c_str(), target, sizeof target);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return;
  std::string sTarget(target, static_cast<size_t>(n));
  const size_t slash = pName->rfind('/');
  if (sTarget[0] != '/' && slash != std::string::npos) sTarget.insert(0, *pName, 0, slash + 1);
  *pName = std::move(sTarget);
}

// Opens without truncating: truncation waits until the sharing check passed.
// Without blocking, too: opening a FIFO would otherwise wait for the other end
// forever (see KeepOnlyRegularFile). A disposition that may create creates
// the file a link leads to, as open(O_CREAT) does, while O_EXCL still tells
// whether this call made it; CREATE_NEW refuses any name that exists.
OpenResult OpenDescriptor(const std::string& path, int accessFlags, DWORD dwDisposition) {
  const int base = accessFlags | O_CLOEXEC | O_NONBLOCK;
  const bool bMayCreate = dwDisposition == CREATE_NEW || dwDisposition == CREATE_ALWAYS || dwDisposition == OPEN_ALWAYS;
  std::string name = path;
  for (int step = 0; step < kMaxLinksFollowed; ++step) {
    if (dwDisposition != CREATE_NEW) {
      int fd = ::open(name.c_str(), base);
      if (fd >= 0 || errno != ENOENT || !bMayCreate) return {fd, fd >= 0};
    }
    int fd = ::open(name.c_str(), base | O_CREAT | O_EXCL, 0666);
    if (fd >= 0 || errno != EEXIST) return {fd, false};
    if (dwDisposition == CREATE_NEW) {
      errno = EEXIST;
      return {-1, true};
    }
    // A link to a file not yet made, or another opener created the file
    // between the two calls.
    FollowLinkToMissingFile(&name);
  }
  errno = ELOOP;
  return {-1, false};
}

// Only a regular file opens as a file. A folder, a FIFO, a socket or a device
// exists but is no file: ERROR_ACCESS_DENIED, what opening a folder as a file
// gives, so a caller handles every such name the one way. A regular file gets
// its blocking reads and writes back.
bool KeepOnlyRegularFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetLastErrorFromErrno();
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    SetLastErrorFromErrno();
    return false;
  }
  return true;
}

// Writers lock the file: shared when they share writing, exclusive when not.
bool TakeSharingLock(int fd, DWORD dwShareMode) {
  const int mode = (dwShareMode & FILE_SHARE_WRITE) ? LOCK_SH : LOCK_EX;
  while (::flock(fd, mode | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

int AccessFlags(DWORD dwDesiredAccess, bool* pRead, bool* pWrite) {
  *pRead = (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
  *pWrite = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
  if (*pRead && *pWrite) return O_RDWR;
  return *pWrite ? O_WRONLY : O_RDONLY;
}

// Whether the name still names the open file. A writer that held the file may
// have moved it away (a log's rotation) and let go between this open and this
// lock; the lock then holds a file that the name no longer names.
bool StillNamedBy(int fd, const std::string& path) {
  struct stat byFd {};
  struct stat byName {};
  return ::fstat(fd, &byFd) == 0 && ::stat(path.c_str(), &byName) == 0 && byFd.st_dev == byName.st_dev &&
         byFd.st_ino == byName.st_ino;
}

void SetLastErrorForOpen(int err, const std::string& path) {
  if (err == EEXIST)
    SetLastError(ERROR_FILE_EXISTS);
  else if (err == ENXIO)  // a FIFO without a reader, a device without its hardware: no file either
    SetLastError(ERROR_ACCESS_DENIED);
  else
    SetLastErrorForPath(err, path);
}

struct SOpenRequest {
  const std::string& path;
  int flags;
  DWORD dwDisposition, dwShareMode;
  bool bRead, bWrite;
};

// Opens a regular file and gives a writer its sharing lock. The sharing check
// belongs to the name as it is opened, so a lock that ends up on a file the
// name no longer names is let go and the name opened again.
std::shared_ptr<CFileObject> OpenFileObject(const SOpenRequest& request, OpenResult* pOpened) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    *pOpened = OpenDescriptor(request.path, request.flags, request.dwDisposition);
    if (pOpened->fd < 0) {
      SetLastErrorForOpen(errno, request.path);
      return nullptr;
    }
    auto file = std::make_shared<CFileObject>(pOpened->fd, request.bRead, request.bWrite);  // closes on failure
    if (!KeepOnlyRegularFile(pOpened->fd)) return nullptr;
    if (!request.bWrite) return file;
    if (!TakeSharingLock(pOpened->fd, request.dwShareMode)) {
      SetLastError(errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : Win32ErrorFromErrno(errno));
      return nullptr;
    }
    if (StillNamedBy(pOpened->fd, request.path)) return file;
  }
  SetLastError(ERROR_SHARING_VIOLATION);  // other writers keep moving the file away
  return nullptr;
}

}  // namespace
}  // namespace kiv::platform

using kiv::platform::AccessFlags;
using kiv::platform::OpenFileObject;
using kiv::platform::OpenResult;
using kiv::platform::RegisterHandle;
using kiv::platform::SetLastErrorFromErrno;
using kiv::platform::SOpenRequest;
using kiv::platform::ToHandle;
using kiv::platform::ToNativePath;

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
  if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING ||
      (dwFlagsAndAttributes & FILE_FLAG_OVERLAPPED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto path = ToNativePath(lpFileName);
  if (!path) return INVALID_HANDLE_VALUE;
  bool bRead = false, bWrite = false;
  int flags = AccessFlags(dwDesiredAccess, &bRead, &bWrite);
  if (dwCreationDisposition == TRUNCATE_EXISTING && !bWrite) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (dwFlagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  const SOpenRequest request{*path, flags, dwCreationDisposition, dwShareMode, bRead, bWrite};
  OpenResult opened;
  auto file = OpenFileObject(request, &opened);
  if (!file) return INVALID_HANDLE_VALUE;
  const bool bTruncate =
      dwCreationDisposition == TRUNCATE_EXISTING || (dwCreationDisposition == CREATE_ALWAYS && opened.bExisted);
  if (bTruncate && ::ftruncate(file->Fd(), 0) != 0) {
    SetLastErrorFromErrno();
    return INVALID_HANDLE_VALUE;
  }
  const bool bReportsExisting = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
  SetLastError(bReportsExisting && opened.bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return ToHandle<HANDLE>(RegisterHandle(std::move(file)));
}
