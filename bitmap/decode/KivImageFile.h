#pragma once
// An image file read into memory for a decoder. Reading (rather than mapping)
// means a file that another process shortens meanwhile can only make the
// read come up short, which is reported, never a fault on a vanished page.

#include <cstdint>
#include <vector>

#include "platform/Sys.h"

namespace Kiv::UX::UI::Bitmap {

// The decoders take an int length.
inline constexpr uint64_t kMaxImageFileSize = 0x7FFFFFFF;

class CKivImageFile {
 public:
  CKivImageFile() = default;
  ~CKivImageFile();
  CKivImageFile(const CKivImageFile&) = delete;
  CKivImageFile& operator=(const CKivImageFile&) = delete;

  // Opens an existing file for reading, sharing reads; false with the
  // system error in GetLastError.
  bool Open(LPCWSTR pszPath);
  // The file's size now; false with GetLastError.
  bool QuerySize(uint64_t* pnSize) const;
  // The first nCount bytes (fewer when the file is shorter); false with
  // GetLastError.
  bool ReadHead(BYTE* pBuffer, DWORD nCount, DWORD* pnRead) const;
  // The same from nOffset on.
  bool ReadAt(uint64_t nOffset, BYTE* pBuffer, DWORD nCount, DWORD* pnRead) const;
  // The first nSize bytes; false with GetLastError: ERROR_HANDLE_EOF when
  // the file ended sooner, ERROR_INVALID_PARAMETER beyond kMaxImageFileSize.
  bool ReadWhole(uint64_t nSize, std::vector<BYTE>* pData) const;

 private:
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};

}  // namespace Kiv::UX::UI::Bitmap
