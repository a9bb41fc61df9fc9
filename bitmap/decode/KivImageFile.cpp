/*
 * Wraps one file handle and hands out the file's bytes at absolute offsets. Reads go through
 * ReadAt, which seeks before reading, so none depends on where an earlier one stopped. Open must
 * succeed before the other calls, and the destructor then closes the handle.
 */
#include "bitmap/decode/KivImageFile.h"

namespace Kiv::UX::UI::Bitmap {

CKivImageFile::~CKivImageFile() {
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
}

bool CKivImageFile::Open(LPCWSTR pszPath) {
  m_hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_FLAG_RANDOM_ACCESS | FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr);
  return m_hFile != INVALID_HANDLE_VALUE;
}

bool CKivImageFile::QuerySize(uint64_t* pnSize) const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(m_hFile, &size)) return false;
  *pnSize = static_cast<uint64_t>(size.QuadPart);
  return true;
}

bool CKivImageFile::ReadHead(BYTE* pBuffer, DWORD nCount, DWORD* pnRead) const {
  return ReadAt(0, pBuffer, nCount, pnRead);
}

bool CKivImageFile::ReadAt(uint64_t nOffset, BYTE* pBuffer, DWORD nCount, DWORD* pnRead) const {
  *pnRead = 0;
  LARGE_INTEGER offset{};
  offset.QuadPart = static_cast<LONGLONG>(nOffset);
  if (!SetFilePointerEx(m_hFile, offset, nullptr, FILE_BEGIN)) return false;
  return ReadFile(m_hFile, pBuffer, nCount, pnRead, nullptr) != FALSE;
}

bool CKivImageFile::ReadWhole(uint64_t nSize, std::vector<BYTE>* pData) const {
  // Checked before the resize and before the narrowing to DWORD, which could otherwise cut the
  // count.
  if (nSize > kMaxImageFileSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  pData->resize(static_cast<size_t>(nSize));
  DWORD nRead = 0;
  if (!ReadHead(pData->data(), static_cast<DWORD>(nSize), &nRead)) return false;
  // A file cut from 1000 to 600 bytes still reads successfully with nRead 600, so the error code
  // is set here and the partial bytes are dropped.
  if (nRead != nSize) {
    pData->clear();
    SetLastError(ERROR_HANDLE_EOF);
    return false;
  }
  return true;
}

}  // namespace Kiv::UX::UI::Bitmap
