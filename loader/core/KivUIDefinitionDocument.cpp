#include "loader/core/KivUIDefinitionDocument.h"

#include <tinyxml.h>

#include <algorithm>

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
  kiv::platform::SXmlCounts counts;
  const EXmlExcess excess = kiv::platform::XmlLimitExceeded(pcsXml, CKivUILoadBudget::kDocumentLimits, &counts);
  *pnNodes = counts.nNodes;
  KIV_ASSERT(excess != EXmlExcess::Depth, E_FAIL, u"the document nests deeper than %u elements.",
             static_cast<unsigned>(kiv::platform::kMaxXmlNestingDepth));
  KIV_ASSERT(excess != EXmlExcess::Attributes, E_FAIL, u"an element of the document has more than %u attributes.",
             static_cast<unsigned>(CKivUILoadBudget::kMaxAttributes));
  KIV_ASSERT(excess != EXmlExcess::Nodes, E_FAIL, u"the document holds more than %u nodes.",
             static_cast<unsigned>(CKivUILoadBudget::kMaxDocumentNodes));
  CKivUILoadBudget budget;
  if (!budget.SpendParse(counts, pszFunction)) throw CKivException(E_FAIL);
}

struct STextPlace {
  int nRow;
  int nColumn;
};

// The byte-order mark and U+FFFE / U+FFFF, which the parser gives no width.
bool IsZeroWidthMark(const unsigned char* p) {
  return p[0] == 0xEF && ((p[1] == 0xBB && p[2] == 0xBF) || (p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)));
}

// The row and column just past the last character, counted as the parser
// counts its own places: from 1; "\r\n", "\n\r", "\r" and "\n" each end a
// line; a tab reaches the next tab stop; any other character is one column
// (the three marks none) and takes as many bytes as its lead byte says,
// whatever they are.
STextPlace EndOfText(const char* pcsXml, int nTabSize) {
  STextPlace place{1, 1};
  const auto* p = reinterpret_cast<const unsigned char*>(pcsXml);
  while (*p) {
    const unsigned char c = *p;
    if (c == '\n' || c == '\r') {
      ++place.nRow;
      place.nColumn = 1;
      const unsigned char other = c == '\n' ? '\r' : '\n';
      p += p[1] == other ? 2 : 1;
      continue;
    }
    if (c == '\t' && nTabSize > 0) {
      place.nColumn = (place.nColumn - 1) / nTabSize * nTabSize + nTabSize + 1;
      ++p;
      continue;
    }
    if (!IsZeroWidthMark(p)) ++place.nColumn;
    // A lead byte swallows the bytes after it, but never the terminator.
    const int nLength = std::max(1, static_cast<int>(TiXmlBase::utf8ByteTable[c]));
    for (int i = 0; i < nLength && *p; ++i) ++p;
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
