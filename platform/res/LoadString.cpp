#include <cstring>

#include "platform/res/Resource.h"

namespace {

// The units of string nIndex in a block, or null when the block is too short
// for it or the string is empty.
const WCHAR* StringInBlock(const BYTE* pBlock, DWORD cbBlock, UINT nIndex, WORD* pnLength) {
  size_t offset = 0;
  for (UINT i = 0;; ++i) {
    if (offset + sizeof(WORD) > cbBlock) return nullptr;
    WORD nLength = 0;
    std::memcpy(&nLength, pBlock + offset, sizeof nLength);
    offset += sizeof(WORD);
    if (offset + size_t{nLength} * sizeof(WCHAR) > cbBlock) return nullptr;
    if (i == nIndex) {
      *pnLength = nLength;
      return nLength ? reinterpret_cast<const WCHAR*>(pBlock + offset) : nullptr;
    }
    offset += size_t{nLength} * sizeof(WCHAR);
  }
}

}  // namespace

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  HRSRC hRes = FindResourceW(hInstance, MAKEINTRESOURCEW(uID / 16 + 1), RT_STRING);
  if (!hRes) return 0;
  const DWORD cbBlock = SizeofResource(hInstance, hRes);
  const auto* pBlock = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, hRes)));
  WORD nLength = 0;
  const WCHAR* pText = pBlock ? StringInBlock(pBlock, cbBlock, uID % 16, &nLength) : nullptr;
  if (!pText) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  if (cchBufferMax == 0) {
    const WCHAR* pResult = pText;
    std::memcpy(lpBuffer, &pResult, sizeof pResult);
    return nLength;
  }
  const int nCopy = nLength < cchBufferMax ? nLength : cchBufferMax - 1;
  std::memcpy(lpBuffer, pText, static_cast<size_t>(nCopy) * sizeof(WCHAR));
  lpBuffer[nCopy] = 0;
  return nCopy;
}
