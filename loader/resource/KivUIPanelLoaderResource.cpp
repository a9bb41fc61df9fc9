// CKivUIPanelLoader: the resource section, whether a definition's Resource
// element or a resource file's root. Each of the five lists is read from
// the first child of its name; the first list that fails ends the section
// and the entries made before it stay.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelResourceManager.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelLoader::LoadResource(TiXmlElement* pResourceElement, IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadResource);
  try {
    KIV_ASSERT_POINTER(pResourceElement);
    KIV_ASSERT_POINTER(pResourceManager);
    using ListReader = HRESULT (CKivUIPanelLoader::*)(TiXmlElement*, IKivUIPanelResourceManager*);
    struct SList {
      const char* psName;
      ListReader pReader;
    };
    static constexpr SList lists[] = {
        {"ResourceIdList", &CKivUIPanelLoader::LoadResourceIdList},
        {"StringList", &CKivUIPanelLoader::LoadStringList},
        {"FontList", &CKivUIPanelLoader::LoadFontList},
        {"ColorList", &CKivUIPanelLoader::LoadColorList},
        {"ImageList", &CKivUIPanelLoader::LoadImageList},
    };
    for (const SList& list : lists) {
      TiXmlElement* pListElement = pResourceElement->FirstChildElement(list.psName);
      if (!pListElement) continue;
      const HRESULT hrList = (this->*list.pReader)(pListElement, pResourceManager);
      KIV_ASSERT(SUCCEEDED(hrList), hrList, u"load %hs failed.[0x%08X]", list.psName, hrList);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
