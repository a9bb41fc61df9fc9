#pragma once
// Parses the text of a definition file. Text nested deeper than the platform
// reader's limit, with more attributes on one element or more nodes than one
// document may hold, is refused before the parser sees it, and so are nodes,
// elements and empty elements past the load's own totals; a document the
// parser reports as malformed is refused as a whole, so a truncated file
// never loads half of its panels.

#include <cstddef>

#include "platform/base/Types.h"
#include "platform/str/StringT.h"

class TiXmlDocument;

namespace Kiv::UX::UI::Panel {

class CKivUIDefinitionDocument {
 public:
  CKivUIDefinitionDocument() = delete;

  // Parses the text, or throws after one record with the reason (and the
  // parser's row and column) in the name of pszFunction. The nodes of the
  // text, counted against the load's budget, in *pnNodes.
  static void Parse(const char* pcsXml, TiXmlDocument* pDocument, const WCHAR* pszFunction, size_t* pnNodes);
};

}  // namespace Kiv::UX::UI::Panel
