#include "loader/core/KivUIDefinitionDocument.h"

#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUILoadBudget.h"
#include "platform/xml/XmlDepth.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// The record of the limit the text passes before it is parsed, if any.
void CheckBeforeParsing(const char* pcsXml, const WCHAR* pszFunction, size_t* pnNodes) {
  KIV_REPORTS_AS(pszFunction);
  using kiv::platform::EXmlExcess;
  const EXmlExcess excess = kiv::platform::XmlLimitExceeded(pcsXml, {}, pnNodes);
  KIV_ASSERT(excess != EXmlExcess::Depth, E_FAIL, u"the document nests deeper than %u elements.",
             static_cast<unsigned>(kiv::platform::kMaxXmlNestingDepth));
  KIV_ASSERT(excess != EXmlExcess::Attributes, E_FAIL, u"an element of the document has more than %u attributes.",
             static_cast<unsigned>(kiv::platform::kMaxXmlAttributes));
  KIV_ASSERT(excess != EXmlExcess::Nodes, E_FAIL, u"the document holds more than %u nodes.",
             static_cast<unsigned>(CKivUILoadBudget::kMaxDocumentNodes));
  CKivUILoadBudget budget;
  if (!budget.Spend(CKivUILoadBudget::EKind::ParsedNodes, *pnNodes, pszFunction)) throw CKivException(E_FAIL);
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
  KIV_ASSERT(!pDocument->Error(), E_FAIL, u"TiXmlDocument::Parse() failed: %hs (row %d, column %d).",
             pDocument->ErrorDesc(), pDocument->ErrorRow(), pDocument->ErrorCol());
}

}  // namespace Kiv::UX::UI::Panel
