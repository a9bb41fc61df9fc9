/*
 * Helpers without state that turn an item's attribute text into checked values. The two that can
 * fail take the caller's function name, so the record names the caller, and they throw rather than
 * return an error.
 */
#include "loader/resource/KivUIResourceAttributes.h"

#include <cstdlib>
#include <cstring>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "platform/str/CrtCompare.h"
#include "platform/str/CrtParse.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

bool CKivUIResourceAttributes::TypeIs(const char* psType, const char* psKeyword) {
  // Only the keyword's length is compared: "FontFile" matches "font", but "fo" does not, because
  // its end differs from the "n".
  return psType && _strnicmp(psType, psKeyword, std::strlen(psKeyword)) == 0;
}

const char* CKivUIResourceAttributes::Required(TiXmlElement* pElement, const char* psName, const WCHAR* pszElement,
                                               const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  const char* psValue = pElement->Attribute(psName);
  KIV_ASSERT(psValue, E_FAIL, u"%s->Attribute( \"%hs\" ) failed.[0x%08X]", pszElement, psName, E_FAIL);
  return psValue;
}

UINT CKivUIResourceAttributes::ResourceId(const char* psText, IKivUIPanelResourceManager* pResourceManager,
                                          const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  // psText must not be null, so pass a checked value such as Required returns. "@logo" is looked
  // up as "logo"; "12" is simply the number 12.
  if (psText[0] != '@') return static_cast<UINT>(KivAtoi(psText));
  UINT nId = 0;
  const HRESULT hrId = pResourceManager->GetResourceId(psText + 1, &nId);
  KIV_ASSERT(SUCCEEDED(hrId), hrId, u"pResourceManager->GetResourceId( \"%hs\" ) failed.[0x%08X]", psText + 1, hrId);
  return nId;
}

}  // namespace Kiv::UX::UI::Panel
