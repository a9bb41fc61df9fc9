#include "platform/sys/FileMapping.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/Handles.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/sys/FileObject.h"
#include "platform/sys/SysErrors.h"

namespace kiv::platform {
namespace {

constexpr uint64_t kAllocationGranularity = 0x10000;

class CMappingObject : public HandleObject {
 public:
  CMappingObject(std::shared_ptr<CFileObject> pFile, bool bWritable, uint64_t nSize)
      : HandleObject(HandleKind::Mapping), m_pFile(std::move(pFile)), m_bWritable(bWritable), m_nSize(nSize) {}
  int Fd() const { return m_pFile->Fd(); }
  bool Writable() const { return m_bWritable; }
  uint64_t Size() const { return m_nSize; }

 private:
  std::shared_ptr<CFileObject> m_pFile;
  bool m_bWritable;
  uint64_t m_nSize;
};

struct View {
  size_t nLength;
  std::shared_ptr<CMappingObject> pMapping;
};

struct Views {
  std::mutex lock;
  std::map<const void*, View> byAddress;
};

Views& AllViews() {
  static kiv::platform::NeverDestroyed<Views> views;
  return *views;
}

bool FileSize(int fd, uint64_t* pSize) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetLastErrorFromErrno();
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  *pSize = static_cast<uint64_t>(st.st_size);
  return true;
}

// The size of a new mapping: the file's, or the asked one (growing the file
// when the mapping may write).
bool MappingSize(const CFileObject& file, bool bWritable, uint64_t nAsked, uint64_t* pSize) {
  uint64_t fileSize = 0;
  if (!FileSize(file.Fd(), &fileSize)) return false;
  const uint64_t size = nAsked ? nAsked : fileSize;
  if (size == 0) {
    SetLastError(ERROR_FILE_INVALID);
    return false;
  }
  if (size > fileSize) {
    if (!bWritable) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return false;
    }
    if (::ftruncate(file.Fd(), static_cast<off_t>(size)) != 0) {
      SetLastErrorFromErrno();
      return false;
    }
  }
  *pSize = size;
  return true;
}

}  // namespace
}  // namespace kiv::platform

using kiv::platform::AllViews;
using kiv::platform::CMappingObject;
using kiv::platform::FindFile;
using kiv::platform::HandleCast;
using kiv::platform::HandleKind;
using kiv::platform::kAllocationGranularity;
using kiv::platform::MappingSize;
using kiv::platform::RegisterHandle;
using kiv::platform::SetLastErrorFromErrno;
using kiv::platform::ToHandle;
using kiv::platform::View;

HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect, DWORD dwMaximumSizeHigh,
                          DWORD dwMaximumSizeLow, LPCWSTR lpName) {
  const DWORD protect = flProtect & 0xFF;
  if ((lpName && *lpName) || hFile == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (protect != PAGE_READONLY && protect != PAGE_READWRITE && protect != PAGE_WRITECOPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto file = FindFile(hFile);
  if (!file) return nullptr;
  const bool bWritable = protect == PAGE_READWRITE;
  if (!file->CanRead() || (bWritable && !file->CanWrite())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  uint64_t size = 0;
  const uint64_t asked = (static_cast<uint64_t>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
  if (!MappingSize(*file, bWritable, asked, &size)) return nullptr;
  SetLastError(ERROR_SUCCESS);
  return ToHandle<HANDLE>(RegisterHandle(std::make_shared<CMappingObject>(std::move(file), bWritable, size)));
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap) {
  auto mapping = HandleCast<CMappingObject>(hFileMappingObject, HandleKind::Mapping);
  if (!mapping) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const bool bWrite = (dwDesiredAccess & FILE_MAP_WRITE) != 0;
  const bool bCopy = (dwDesiredAccess & FILE_MAP_COPY) != 0 && !bWrite;
  if (bWrite && !mapping->Writable()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const uint64_t offset = (static_cast<uint64_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
  if (offset % kAllocationGranularity != 0) {
    SetLastError(ERROR_MAPPED_ALIGNMENT);
    return nullptr;
  }
  if (offset >= mapping->Size() || dwNumberOfBytesToMap > mapping->Size() - offset) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const size_t length = dwNumberOfBytesToMap ? dwNumberOfBytesToMap : static_cast<size_t>(mapping->Size() - offset);
  const int prot = PROT_READ | (bWrite || bCopy ? PROT_WRITE : 0);
  void* p = ::mmap(nullptr, length, prot, bCopy ? MAP_PRIVATE : MAP_SHARED, mapping->Fd(), static_cast<off_t>(offset));
  if (p == MAP_FAILED) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  auto& views = AllViews();
  std::lock_guard<std::mutex> guard(views.lock);
  views.byAddress[p] = View{length, std::move(mapping)};
  return p;
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
  View view;
  {
    auto& views = AllViews();
    std::lock_guard<std::mutex> guard(views.lock);
    auto it = views.byAddress.find(lpBaseAddress);
    if (it == views.byAddress.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    view = std::move(it->second);
    views.byAddress.erase(it);
  }
  ::munmap(const_cast<void*>(lpBaseAddress), view.nLength);
  return TRUE;
}
