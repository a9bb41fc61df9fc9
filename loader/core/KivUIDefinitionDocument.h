#pragma once
// Parses the text of a definition file. Text nested deeper than the platform
// reader's limit, or with more attributes on one element, is refused before
// the parser sees it, and a document the parser reports as malformed is
// refused as a whole, so a truncated file never loads half of its panels.

#include "platform/base/Types.h"
#include "platform/str/StringT.h"

class TiXmlDocument;

namespace Kiv::UX::UI::Panel {

class CKivUIDefinitionDocument {
 public:
  CKivUIDefinitionDocument() = delete;

  // S_OK, or E_FAIL with the reason (and the parser's row and column) in *psError.
  static HRESULT Parse(const char* pcsXml, TiXmlDocument* pDocument, CStringW* psError);
};

}  // namespace Kiv::UX::UI::Panel
