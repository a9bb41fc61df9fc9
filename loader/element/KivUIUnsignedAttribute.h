#pragma once
// An attribute that the panels take as an unsigned number (a width, a step,
// a time). A negative number would wrap to four billion; it is
// refused with a warning, and the caller keeps its default.

#include <tinyxml.h>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIUnsignedAttribute {
 public:
  CKivUIUnsignedAttribute() = delete;

  // True with the number in *pnValue when the attribute is there and not
  // negative; *pnValue is left as it was otherwise. The warning names
  // pszFunction.
  static bool Read(TiXmlElement* pElement, const char* psName, UINT* pnValue, const WCHAR* pszFunction);
};

}  // namespace Kiv::UX::UI::Panel
