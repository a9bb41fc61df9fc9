// CKivUIPanelLoader: the PanelTemplates element. Each PanelTemplate's first
// child element is the body of a template, stored in the resource manager
// under the body's element name and the template's name.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/template/KivUIPanelTemplate.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelLoader::LoadTemplateList(TiXmlElement* pPanelTemplatesElement,
                                            IKivUIPanelSystemObject* pSystemObject,
                                            IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadTemplateList);
  try {
    KIV_ASSERT_POINTER(pSystemObject);
    KIV_ASSERT_POINTER(pPanelTemplatesElement);
    KIV_ASSERT_POINTER(pResourceManager);
    // A template keeps the system object weakly, and that takes a shared pointer, not the raw one
    // given here. The lock yields null when no shared pointer owns the object, which the next line
    // refuses.
    const std::shared_ptr<IKivUIPanelSystemObject> pSystemObjectRef = pSystemObject->weak_from_this().lock();
    KIV_ASSERT(pSystemObjectRef, E_UNEXPECTED, u"pSystemObject is not shared.");
    CKivUIXmlChildren::ForEachFromFirst(pPanelTemplatesElement, "PanelTemplate", [&](TiXmlElement* pTemplateElement) {
      TiXmlElement* pBodyElement = pTemplateElement->FirstChildElement();
      // A template without a child element has nothing to reflect and is skipped without a record.
      if (!pBodyElement) return;
      const char* psName = pTemplateElement->Attribute("name");
      // The template copies the list of factories as it is now; a factory registered with this
      // loader later is unknown to it.
      auto pTemplate = std::make_shared<CKivUIPanelTemplate>(pBodyElement, pSystemObjectRef, m_vecPanelFactory);
      // A Button body in a template named "big" is stored under "Button" and "big". Without a name
      // it goes under "Button" and "default", the pair that CPanelCount::Named asks for when an
      // element gives no template-name.
      pResourceManager->SetPanelTemplate(pBodyElement->Value(), psName ? psName : "default", std::move(pTemplate));
    });
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
