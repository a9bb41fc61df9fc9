#pragma once
// The cross-process half of a named mutex: a side file in the lock folder,
// named after the mutex, and two open-file-description locks on it. The
// mutex is an exclusive lock on its first byte, which the kernel drops when
// its holder dies; a mark written into the side file while it is held tells
// the next holder that the previous one died holding it. Every open handle
// holds a shared lock on the second byte: the handle that closes last gets
// it exclusively and removes the side file, unless a mark tells of a death
// that no holder has seen yet. An open that met a file being removed finds
// the path no longer naming the file it locked, and opens again.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Types.h"
#include "platform/sys/Waitable.h"

namespace kiv::platform {

// The bytes of the side file that the two locks take: what every process
// that shares a mutex must agree on.
inline constexpr long kNamedLockMutexByte = 0;
inline constexpr long kNamedLockOpenByte = 1;

class CNamedLock {
 public:
  // Null with the last error set when the lock folder or side file is unusable.
  static std::unique_ptr<CNamedLock> Open(std::u16string_view name);
  // Removes the side file when no other handle, in any process, has it open.
  ~CNamedLock();
  CNamedLock(const CNamedLock&) = delete;
  CNamedLock& operator=(const CNamedLock&) = delete;

  // Never blocks: Busy while another process (or another open of the same
  // name) holds it, Abandoned when the previous holder died holding it.
  AcquireResult TryLock();
  // bKeepMark leaves the dead holder's mark for the next one (an undone take).
  void Unlock(bool bKeepMark);

 private:
  CNamedLock(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
  int m_fd;
  std::string m_path;
};

// The lock folder: $KIV_LOCK_DIR, else $XDG_RUNTIME_DIR/kiv-locks when the
// runtime folder is ours with mode 0700, else /tmp/kiv-locks-<uid>. It must
// be a folder of ours that nobody else may write to; another local user can
// make the last one first, and then no named mutex can be created.
std::string LockFolder();

// The side file's name for a mutex name: letters, digits, '-', '_' and '.'
// stay, every other UTF-16 unit becomes %XXXX, so no name can reach outside
// the lock folder; long names are cut and end in a hash of the whole name.
std::string LockFileName(std::u16string_view name);

}  // namespace kiv::platform
