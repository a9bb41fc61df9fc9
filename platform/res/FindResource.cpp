#include "platform/res/Resource.h"
#include "platform/res/ResourceRegistry.h"

using kiv::platform::SResourceEntry;
using kiv::platform::res::FindEntry;
using kiv::platform::res::IsKnownEntry;
using kiv::platform::res::IsModuleEntry;

namespace {

// Resource handles and data handles are the entries themselves, checked
// against the registry before use.
const SResourceEntry* EntryOf(HMODULE hModule, HRSRC hResInfo) {
  const auto* pEntry = reinterpret_cast<const SResourceEntry*>(hResInfo);
  if (!pEntry || !IsModuleEntry(hModule, pEntry)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return pEntry;
}

}  // namespace

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  DWORD dwError = ERROR_SUCCESS;
  const SResourceEntry* pEntry = FindEntry(hModule, lpName, lpType, &dwError);
  if (!pEntry) {
    SetLastError(dwError);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<SResourceEntry*>(pEntry));
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const SResourceEntry* pEntry = EntryOf(hModule, hResInfo);
  if (!pEntry) return 0;
  SetLastError(ERROR_SUCCESS);
  return pEntry->cbData;
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const SResourceEntry* pEntry = EntryOf(hModule, hResInfo);
  return pEntry ? static_cast<HGLOBAL>(const_cast<SResourceEntry*>(pEntry)) : nullptr;
}

LPVOID LockResource(HGLOBAL hResData) {
  const auto* pEntry = static_cast<const SResourceEntry*>(hResData);
  if (!pEntry || !IsKnownEntry(pEntry)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  static const BYTE kNoData[1] = {0};  // an empty resource still has an address
  return const_cast<BYTE*>(pEntry->pData ? pEntry->pData : kNoData);
}

BOOL FreeResource(HGLOBAL) { return FALSE; }
