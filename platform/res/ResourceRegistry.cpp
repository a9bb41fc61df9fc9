#include "platform/res/ResourceRegistry.h"

#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Handles.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/str/CharType.h"
#include "platform/sys/Module.h"

namespace kiv::platform::res {
namespace {

class CResourceModuleObject : public HandleObject {
 public:
  CResourceModuleObject() : HandleObject(HandleKind::Module) {}
};

struct SModule {
  std::u16string sName;
  uintptr_t nHandle = 0;  // 0 until someone asks for it; the main program uses sys's handle
  std::vector<std::span<const SResourceEntry>> vecTables;
  std::vector<std::shared_ptr<const void>> vecStorage;
};

struct SRegistry {
  std::mutex lock;
  std::vector<std::unique_ptr<SModule>> vecModules;
};

SRegistry& Registry() {
  static kiv::platform::NeverDestroyed<SRegistry> registry;  // tables are registered by other statics' initialisers
  return *registry;
}

bool SameText(LPCWSTR a, LPCWSTR b) {
  for (; *a && *b; ++a, ++b) {
    if (KivToUpper(*a) != KivToUpper(*b)) return false;
  }
  return *a == *b;
}

bool SameId(LPCWSTR a, LPCWSTR b) {
  if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) return a == b;
  return SameText(a, b);
}

// Callers hold the registry's lock.
SModule* FindModuleByName(SRegistry& r, LPCWSTR pszModule) {
  for (auto& p : r.vecModules) {
    if (SameText(p->sName.c_str(), pszModule)) return p.get();
  }
  return nullptr;
}

SModule& ModuleByName(SRegistry& r, LPCWSTR pszModule) {
  if (SModule* p = FindModuleByName(r, pszModule)) return *p;
  r.vecModules.push_back(std::make_unique<SModule>());
  r.vecModules.back()->sName = pszModule;
  return *r.vecModules.back();
}

// The module a handle names: NULL and the program's handle name "main",
// which exists (empty) even before anything is registered in it.
bool ResolveModule(SRegistry& r, HMODULE hModule, SModule** ppModule) {
  *ppModule = nullptr;
  if (!hModule || hModule == GetModuleHandleW(nullptr)) {
    *ppModule = FindModuleByName(r, kMainResourceModule);
    return true;
  }
  for (auto& p : r.vecModules) {
    if (p->nHandle && p->nHandle == reinterpret_cast<uintptr_t>(hModule)) {
      *ppModule = p.get();
      return true;
    }
  }
  return false;
}

bool HoldsEntry(const SModule& module, const SResourceEntry* pEntry) {
  for (const auto& table : module.vecTables) {
    const uintptr_t nBegin = reinterpret_cast<uintptr_t>(table.data());
    const uintptr_t nEntry = reinterpret_cast<uintptr_t>(pEntry);
    if (nEntry < nBegin) continue;
    const uintptr_t nOffset = nEntry - nBegin;
    if (nOffset % sizeof(SResourceEntry) == 0 && nOffset / sizeof(SResourceEntry) < table.size()) return true;
  }
  return false;
}

bool AddTable(LPCWSTR pszModule, std::span<const SResourceEntry> table, std::shared_ptr<const void> pStorage) {
  if (!pszModule) return false;
  auto& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  SModule& module = ModuleByName(r, pszModule);
  module.vecTables.push_back(table);
  if (pStorage) module.vecStorage.push_back(std::move(pStorage));
  return true;
}

}  // namespace

const SResourceEntry* FindEntry(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType, DWORD* pdwError) {
  auto& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  SModule* pModule = nullptr;
  if (!ResolveModule(r, hModule, &pModule)) {
    *pdwError = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  bool bTypeSeen = false;
  if (pModule && pszType && pszName) {
    for (const auto& table : pModule->vecTables) {
      for (const SResourceEntry& entry : table) {
        if (!SameId(entry.pszType, pszType)) continue;
        bTypeSeen = true;
        if (SameId(entry.pszName, pszName)) return &entry;
      }
    }
  }
  *pdwError = bTypeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
  return nullptr;
}

bool IsModuleEntry(HMODULE hModule, const SResourceEntry* pEntry) {
  auto& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  SModule* pModule = nullptr;
  return ResolveModule(r, hModule, &pModule) && pModule && HoldsEntry(*pModule, pEntry);
}

bool IsKnownEntry(const SResourceEntry* pEntry) {
  auto& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (const auto& p : r.vecModules) {
    if (HoldsEntry(*p, pEntry)) return true;
  }
  return false;
}

bool RegisterOwnedTable(LPCWSTR pszModule, const SResourceEntry* pEntries, size_t nCount,
                        std::shared_ptr<const void> pStorage) {
  return AddTable(pszModule, {pEntries, nCount}, std::move(pStorage));
}

}  // namespace kiv::platform::res

namespace kiv::platform {

bool RegisterResourceTable(LPCWSTR pszModule, const SResourceEntry* pEntries, size_t nCount) {
  if (!pEntries && nCount) return false;
  return res::AddTable(pszModule, {pEntries, nCount}, nullptr);
}

HMODULE GetResourceModuleHandle(LPCWSTR pszModule) {
  if (!pszModule) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (res::SameText(pszModule, kMainResourceModule)) return GetModuleHandleW(nullptr);
  auto& r = res::Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  res::SModule* pModule = res::FindModuleByName(r, pszModule);
  if (!pModule) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (!pModule->nHandle) pModule->nHandle = RegisterHandle(std::make_shared<res::CResourceModuleObject>());
  return ToHandle<HMODULE>(pModule->nHandle);
}

}  // namespace kiv::platform
