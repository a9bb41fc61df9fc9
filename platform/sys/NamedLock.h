#pragma once
// The cross-process half of a named mutex: an flock on a side file in the
// lock folder, named after the mutex. The kernel drops the flock when its
// holder dies; a mark written into the side file while the lock is held
// tells the next holder that the previous one died holding it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Types.h"
#include "platform/sys/Waitable.h"

namespace kiv::platform {

class CNamedLock {
 public:
  // Null with the last error set when the lock folder or side file is unusable.
  static std::unique_ptr<CNamedLock> Open(std::u16string_view name);
  ~CNamedLock();
  CNamedLock(const CNamedLock&) = delete;
  CNamedLock& operator=(const CNamedLock&) = delete;

  // Never blocks: Busy while another process (or another open of the same
  // name) holds it, Abandoned when the previous holder died holding it.
  AcquireResult TryLock();
  // bKeepMark leaves the dead holder's mark for the next one (an undone take).
  void Unlock(bool bKeepMark);

 private:
  explicit CNamedLock(int fd) : m_fd(fd) {}
  int m_fd;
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
