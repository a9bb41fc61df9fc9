#pragma once
// What the resource lists share in reading their items: a "type" that
// begins with a keyword in any letter case, a required attribute, and a
// resource id given as a number or as "@name" of an id entered earlier.

#include <tinyxml.h>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelResourceManager;

class CKivUIResourceAttributes {
 public:
  CKivUIResourceAttributes() = delete;

  // psType begins with psKeyword, ASCII letters in any case; null never does.
  static bool TypeIs(const char* psType, const char* psKeyword);
  // The attribute, or an "Assert" record "<pszElement>->Attribute( "<name>" )
  // failed." in the name of pszFunction and a thrown E_FAIL.
  static const char* Required(TiXmlElement* pElement, const char* psName, const WCHAR* pszElement,
                              const WCHAR* pszFunction);
  // "@name": the id entered under the name (a miss is recorded in the name
  // of pszFunction and thrown); anything else: the decimal number (saturated).
  static UINT ResourceId(const char* psText, IKivUIPanelResourceManager* pResourceManager, const WCHAR* pszFunction);
};

}  // namespace Kiv::UX::UI::Panel
