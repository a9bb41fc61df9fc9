/*
 * Passes dialog templates through the resource tables: registration stores the template's address
 * as the entry's data, and lookup gets the same pointer back without a copy.
 */
#include "platform/dlg/DialogTemplate.h"

#include "platform/base/Errors.h"
#include "platform/res/Resource.h"
#include "platform/res/ResourceTable.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::dlg {

bool RegisterDialogTemplate(LPCWSTR pszModule, WORD nId, const DialogTemplate* pTemplate) {
  // Tables are kept for the life of the process, so the entry is too.
  auto* entry = new SResourceEntry{MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(nId), reinterpret_cast<const BYTE*>(pTemplate),
                                   static_cast<DWORD>(sizeof(DialogTemplate))};
  return RegisterResourceTable(pszModule, entry, 1);
}

const DialogTemplate* FindDialogTemplate(HINSTANCE hInstance, LPCWSTR pszName) {
  HMODULE hModule = reinterpret_cast<HMODULE>(hInstance);
  HRSRC hRes = FindResourceW(hModule, pszName, MAKEINTRESOURCEW(5));
  if (!hRes) return nullptr;
  HGLOBAL hData = LoadResource(hModule, hRes);
  const void* p = hData ? LockResource(hData) : nullptr;
  auto* t = static_cast<const DialogTemplate*>(p);
  // The order matters: presence, size and alignment are checked before the signature is read
  // through the pointer. Other bytes registered under the dialog type are thus refused without
  // being read as a template.
  if (!t || SizeofResource(hModule, hRes) != sizeof(DialogTemplate) ||
      reinterpret_cast<uintptr_t>(p) % alignof(DialogTemplate) != 0 || t->dwSignature != DialogTemplate::kSignature) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return t;
}

}  // namespace kiv::platform::dlg
