/*
 * Reads one attribute as a number, writing the caller's variable only after the sign check.
 */
#include "loader/element/KivUIUnsignedAttribute.h"

#include "diagnostics/KivMethod.h"
#include "platform/str/CrtParse.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

bool CKivUIUnsignedAttribute::Read(TiXmlElement* pElement, const char* psName, UINT* pnValue,
                                   const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  const char* psValue = pElement->Attribute(psName);
  if (!psValue) return false;
  const int nValue = KivAtoi(psValue);
  // Zero passes; -1 ends here with false, the same answer as an absent attribute, but with a
  // warning.
  if (nValue < 0) {
    KIV_WARNING(u"\"%hs\" is negative (%d); the default is kept.", psName, nValue);
    return false;
  }
  *pnValue = static_cast<UINT>(nValue);
  return true;
}

}  // namespace Kiv::UX::UI::Panel
