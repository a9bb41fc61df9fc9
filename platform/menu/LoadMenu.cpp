// LoadMenuW: a menu template from a module's RT_MENU resources.

#include "platform/base/Errors.h"
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuTemplate.h"
#include "platform/res/Resource.h"

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName) {
  HRSRC hResInfo = FindResourceW(hInstance, lpMenuName, RT_MENU);
  if (!hResInfo) return nullptr;  // FindResourceW has set the reason
  HGLOBAL hData = LoadResource(hInstance, hResInfo);
  const void* pTemplate = hData ? LockResource(hData) : nullptr;
  if (!pTemplate) return nullptr;
  // The resource's size bounds the reading: a cut template fails instead of
  // running into whatever follows it.
  return kiv::platform::menu::LoadMenuTemplate(pTemplate, SizeofResource(hInstance, hResInfo));
}
