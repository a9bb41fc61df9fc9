#include "loader/core/KivUIDefinitionDocument.h"

#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUILoadBudget.h"
#include "platform/xml/XmlLimits.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// The record of the limit the text passes before it is parsed, if any.
void CheckBeforeParsing(const char* pcsXml, const WCHAR* pszFunction, size_t* pnNodes) {
  KIV_REPORTS_AS(pszFunction);
  using kiv::platform::EXmlExcess;
  const kiv::platform::SXmlLimits limits{.nMaxNodes = CKivUILoadBudget::kMaxDocumentNodes};
  const EXmlExcess excess = kiv::platform::XmlLimitExceeded(pcsXml, limits, pnNodes);
  KIV_ASSERT(excess != EXmlExcess::Depth, E_FAIL, u"the document nests deeper than %u elements.",
             static_cast<unsigned>(kiv::platform::kMaxXmlNestingDepth));
  KIV_ASSERT(excess != EXmlExcess::Attributes, E_FAIL, u"an element of the document has more than %u attributes.",
             static_cast<unsigned>(kiv::platform::kMaxXmlAttributes));
  KIV_ASSERT(excess != EXmlExcess::Nodes, E_FAIL, u"the document holds more than %u nodes.",
             static_cast<unsigned>(CKivUILoadBudget::kMaxDocumentNodes));
  CKivUILoadBudget budget;
  if (!budget.Spend(CKivUILoadBudget::EKind::ParsedNodes, *pnNodes, pszFunction)) throw CKivException(E_FAIL);
}

struct STextPlace {
  int nRow;
  int nColumn;
};

// The row and column just past the last character, counted as the parser
// counts its own places: from 1, a line ends at "\r\n", "\r" or "\n", a
// UTF-8 sequence is one column and a tab reaches the next tab stop.
STextPlace EndOfText(const char* pcsXml, int nTabSize) {
  STextPlace place{1, 1};
  for (const char* p = pcsXml; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\n' || (c == '\r' && p[1] != '\n')) {
      ++place.nRow;
      place.nColumn = 1;
    } else if (c == '\t' && nTabSize > 0) {
      place.nColumn = (place.nColumn - 1) / nTabSize * nTabSize + nTabSize + 1;
    } else if (c != '\r' && (c & 0xC0) != 0x80) {
      ++place.nColumn;
    }
  }
  return place;
}

}  // namespace

void CKivUIDefinitionDocument::Parse(const char* pcsXml, TiXmlDocument* pDocument, const WCHAR* pszFunction,
                                     size_t* pnNodes) {
  KIV_REPORTS_AS(pszFunction);
  KIV_ASSERT_POINTER(pcsXml);
  KIV_ASSERT_POINTER(pDocument);
  KIV_ASSERT_POINTER(pnNodes);
  CheckBeforeParsing(pcsXml, pszFunction, pnNodes);
  pDocument->Parse(pcsXml, nullptr, TIXML_ENCODING_UTF8);
  if (!pDocument->Error()) return;
  // The parser names no place when the text ends inside a node; the end of
  // the text is where it ran out.
  STextPlace place{pDocument->ErrorRow(), pDocument->ErrorCol()};
  if (place.nRow <= 0) place = EndOfText(pcsXml, pDocument->TabSize());
  KIV_ASSERT(false, E_FAIL, u"TiXmlDocument::Parse() failed: %hs (row %d, column %d).", pDocument->ErrorDesc(),
             place.nRow, place.nColumn);
}

}  // namespace Kiv::UX::UI::Panel
