#pragma once
// The object behind a file handle: an open descriptor and the access it was
// opened with. The descriptor (and its sharing lock) lives as long as the
// object, which a file mapping may keep after the handle is closed.

#include <memory>

#include "platform/base/Handles.h"

namespace kiv::platform {

class CFileObject : public HandleObject {
 public:
  CFileObject(int fd, bool bCanRead, bool bCanWrite)
      : HandleObject(HandleKind::File), m_fd(fd), m_bCanRead(bCanRead), m_bCanWrite(bCanWrite) {}
  ~CFileObject() override;
  int Fd() const { return m_fd; }
  bool CanRead() const { return m_bCanRead; }
  bool CanWrite() const { return m_bCanWrite; }

 private:
  int m_fd;
  bool m_bCanRead;
  bool m_bCanWrite;
};

// The file behind a handle; null with ERROR_INVALID_HANDLE.
std::shared_ptr<CFileObject> FindFile(HANDLE hFile);

}  // namespace kiv::platform
