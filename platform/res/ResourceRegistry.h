#pragma once
// The process's resource modules: which tables make up each module, and the
// lookups behind FindResourceW. Tables are never removed, so entries found
// here stay valid for the life of the process.

#include <memory>

#include "platform/res/ResourceTable.h"

namespace kiv::platform::res {

// The entry of that type and name in the module (NULL: the main program), or
// null with the error that FindResourceW reports.
const SResourceEntry* FindEntry(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType, DWORD* pdwError);

// Whether the entry belongs to the module (NULL: the main program), or to
// any module.
bool IsModuleEntry(HMODULE hModule, const SResourceEntry* pEntry);
bool IsKnownEntry(const SResourceEntry* pEntry);

// A table whose entries and data live in storage that the module keeps
// (string tables built at registration).
bool RegisterOwnedTable(LPCWSTR pszModule, const SResourceEntry* pEntries, size_t nCount,
                        std::shared_ptr<const void> pStorage);

}  // namespace kiv::platform::res
