#pragma once
// Registration of module resources. The build turns a resource list into a
// source file whose static initialisation registers one table
// (cmake/KivResources.cmake); programs and tests may register tables of
// their own in C++ as well. A module is named by text (compared without
// regard to case); "main" is the main program, which NULL and
// GetModuleHandleW(NULL) name. Several tables may make up one module; a
// lookup takes the first match in registration order.

#include <initializer_list>
#include <utility>

#include "platform/base/Types.h"
#include "platform/res/ResourceTypes.h"

namespace kiv::platform {

inline constexpr const WCHAR* kMainResourceModule = u"main";

// One resource. Type and name are texts or MAKEINTRESOURCEW numbers; texts,
// data and the table itself must outlive the process's use of them (static
// storage).
struct SResourceEntry {
  LPCWSTR pszType;
  LPCWSTR pszName;
  const BYTE* pData;  // may be null when cbData is 0
  DWORD cbData;
};

// Adds a table to the named module. Returns true, so that the call can
// initialise a static.
bool RegisterResourceTable(LPCWSTR pszModule, const SResourceEntry* pEntries, size_t nCount);

// Builds the RT_STRING blocks of the given strings (id, text) and adds them
// to the named module; the module keeps its own copy of the texts.
bool RegisterStringTable(LPCWSTR pszModule, std::initializer_list<std::pair<UINT, LPCWSTR>> strings);

// The handle of a module that has resources registered under the name:
// GetModuleHandleW(NULL) for "main", a module handle of its own otherwise.
// NULL with ERROR_MOD_NOT_FOUND when nothing is registered under the name.
HMODULE GetResourceModuleHandle(LPCWSTR pszModule);

}  // namespace kiv::platform
