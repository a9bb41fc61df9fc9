/*
 * Compares element names for the list walks, independent of the locale.
 */
#include "loader/element/KivUIXmlChildren.h"

namespace Kiv::UX::UI::Panel {

namespace {

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

}  // namespace

bool CKivUIXmlChildren::NameEqualsNoCase(const TiXmlElement* pElement, const char* psName) {
  const char* psValue = pElement->Value();
  if (!psValue || !psName) return false;
  for (; *psValue && *psName; ++psValue, ++psName)
    if (LowerAscii(*psValue) != LowerAscii(*psName)) return false;
  // True only if both ended together: "State" against "StateList" stops at the terminator against
  // 'L'.
  return *psValue == *psName;
}

}  // namespace Kiv::UX::UI::Panel
