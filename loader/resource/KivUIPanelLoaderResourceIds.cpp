// CKivUIPanelLoader: the ResourceIdList of a resource section.
#include <tinyxml.h>

#include <cstdlib>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/resource/KivUIResourceAttributes.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "platform/str/CrtParse.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

// Enters name and number pairs in the resource manager. LoadResource runs it before the string and
// image lists, because both hand the manager to ResourceId when they resolve their "resource-id"
// texts.
HRESULT CKivUIPanelLoader::LoadResourceIdList(TiXmlElement* pResourceIdListElement,
                                              IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadResourceIdList);
  try {
    KIV_ASSERT_POINTER(pResourceIdListElement);
    KIV_ASSERT_POINTER(pResourceManager);
    CKivUIXmlChildren::ForEachFromFirst(pResourceIdListElement, "ResourceId", [&](TiXmlElement* pResourceIdElement) {
      const char* psName =
          CKivUIResourceAttributes::Required(pResourceIdElement, "name", u"pResourceIdElement", kivFunction_);
      const char* psValue =
          CKivUIResourceAttributes::Required(pResourceIdElement, "value", u"pResourceIdElement", kivFunction_);
      // The cast wraps a negative value: "-1" is entered as 4294967295, while "101" stays 101.
      KIV_ASSERT_HR(pResourceManager->SetResourceId(psName, static_cast<UINT>(KivAtoi(psValue))),
                    u"pResourceManager->SetResourceId() failed.[0x%08X]");
    });
    // Reached only when no element threw, so a list without ResourceId children succeeds too.
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
