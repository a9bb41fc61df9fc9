#include "loader/core/KivUIDefinitionDocument.h"

#include <tinyxml.h>

#include "platform/Com.h"
#include "platform/xml/XmlDepth.h"

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIDefinitionDocument::Parse(const char* pcsXml, TiXmlDocument* pDocument, CStringW* psError) {
  if (!pcsXml || !pDocument || !psError) return E_POINTER;
  switch (kiv::platform::XmlLimitExceeded(pcsXml)) {
    case kiv::platform::EXmlExcess::Depth:
      psError->Format(u"the document nests deeper than %u elements.",
                      static_cast<unsigned>(kiv::platform::kMaxXmlNestingDepth));
      return E_FAIL;
    case kiv::platform::EXmlExcess::Attributes:
      psError->Format(u"an element of the document has more than %u attributes.",
                      static_cast<unsigned>(kiv::platform::kMaxXmlAttributes));
      return E_FAIL;
    case kiv::platform::EXmlExcess::None: break;
  }
  pDocument->Parse(pcsXml, nullptr, TIXML_ENCODING_UTF8);
  if (!pDocument->Error()) return S_OK;
  psError->Format(u"TiXmlDocument::Parse() failed: %hs (row %d, column %d).", pDocument->ErrorDesc(),
                  pDocument->ErrorRow(), pDocument->ErrorCol());
  return E_FAIL;
}

}  // namespace Kiv::UX::UI::Panel
