#include "platform/sys/NamedLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/Errors.h"

namespace kiv::platform {
namespace {

constexpr size_t kLongestName = 200;  // well below NAME_MAX
constexpr size_t kHashLength = 33;    // "~" and 32 hex digits

bool IsPlain(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' ||
         c == u'.';
}

uint64_t Fnv1a(std::u16string_view s, uint64_t basis) {
  uint64_t h = basis;
  for (char16_t c : s) {
    h = (h ^ (c & 0xFF)) * 0x100000001B3ull;
    h = (h ^ (c >> 8)) * 0x100000001B3ull;
  }
  return h;
}

bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

constexpr off_t kMutexByte = kNamedLockMutexByte;
constexpr off_t kOpenByte = kNamedLockOpenByte;

// An open-file-description lock: like flock, it belongs to this open of the
// file, not to the process, so two opens in one process exclude each other;
// unlike flock, its bytes keep the two locks apart.
bool SetByteLock(int fd, off_t nByte, short nType, bool bWait) {
  struct flock lock {};
  lock.l_type = nType;
  lock.l_whence = SEEK_SET;
  lock.l_start = nByte;
  lock.l_len = 1;
  while (::fcntl(fd, bWait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True while the path still names the file open at fd.
bool PathNamesFile(const std::string& path, int fd) {
  struct stat atPath {};
  struct stat atFd {};
  return ::lstat(path.c_str(), &atPath) == 0 && ::fstat(fd, &atFd) == 0 && SameFile(atPath, atFd);
}

// Opens the side file and takes its shared open lock. A last handle removes
// the file while it holds that lock exclusively, so an open that got the file
// just before checks, once it holds the lock, that the path still names it.
int OpenSideFile(const std::string& path) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (!SetByteLock(fd, kOpenByte, F_RDLCK, true)) {
      const int nError = errno;
      ::close(fd);
      errno = nError;
      return -1;
    }
    if (PathNamesFile(path, fd)) return fd;
    ::close(fd);  // removed (or replaced) meanwhile: this file is no one's mutex any more
  }
}

// The user's runtime folder is used only as its owner made it: ours, 0700.
bool IsRuntimeFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 07777) == 0700;
}

}  // namespace

std::string LockFolder() {
  if (const char* dir = std::getenv("KIV_LOCK_DIR"); dir && *dir) return dir;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run && IsRuntimeFolder(run)) {
    return std::string(run) + "/kiv-locks";
  }
  return "/tmp/kiv-locks-" + std::to_string(::geteuid());
}

std::string LockFileName(std::u16string_view name) {
  std::string out = "mutex-";
  std::string prefix;  // the whole escapes that leave room for the hash
  bool bPrefixDone = false;
  for (char16_t c : name) {
    char piece[8] = {static_cast<char>(c), 0};
    if (!IsPlain(c)) std::snprintf(piece, sizeof piece, "%%%04X", static_cast<unsigned>(c));
    if (!bPrefixDone && out.size() + std::char_traits<char>::length(piece) > kLongestName - kHashLength) {
      prefix = out;
      bPrefixDone = true;
    }
    out += piece;
  }
  if (out.size() <= kLongestName) return out;
  char hash[kHashLength + 1];
  std::snprintf(hash, sizeof hash, "~%016llX%016llX",
                static_cast<unsigned long long>(Fnv1a(name, 0xCBF29CE484222325ull)),
                static_cast<unsigned long long>(Fnv1a(name, 0x84222325CBF29CE4ull)));
  return prefix + hash;
}

std::unique_ptr<CNamedLock> CNamedLock::Open(std::u16string_view name) {
  const std::string folder = LockFolder();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  if (!IsPrivateFolder(folder)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::string path = folder + "/" + LockFileName(name);
  const int fd = OpenSideFile(path);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  return std::unique_ptr<CNamedLock>(new CNamedLock(fd, std::move(path)));
}

CNamedLock::~CNamedLock() {
  // The exclusive open lock keeps every other open out until the file is
  // gone; a mark left by a holder that died (or closed while holding) stays
  // for the next open to report.
  struct stat st {};
  if (SetByteLock(m_fd, kOpenByte, F_WRLCK, false) && ::fstat(m_fd, &st) == 0 && st.st_size == 0 &&
      PathNamesFile(m_path, m_fd)) {
    ::unlink(m_path.c_str());
  }
  ::close(m_fd);
}

AcquireResult CNamedLock::TryLock() {
  if (!SetByteLock(m_fd, kMutexByte, F_WRLCK, false)) return AcquireResult::Busy;
  struct stat st {};
  const bool bAbandoned = ::fstat(m_fd, &st) == 0 && st.st_size > 0;
  char mark[24];
  const int n = std::snprintf(mark, sizeof mark, "%d\n", static_cast<int>(::getpid()));
  if (::pwrite(m_fd, mark, static_cast<size_t>(n), 0) < 0) {
    // Without the mark a death while holding goes unnoticed; the lock still works.
  }
  return bAbandoned ? AcquireResult::Abandoned : AcquireResult::Acquired;
}

void CNamedLock::Unlock(bool bKeepMark) {
  if (!bKeepMark && ::ftruncate(m_fd, 0) != 0) {
    // A mark left behind only makes the next holder report an abandoned mutex.
  }
  SetByteLock(m_fd, kMutexByte, F_UNLCK, false);
}

}  // namespace kiv::platform
