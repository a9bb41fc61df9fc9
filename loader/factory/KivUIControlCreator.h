#pragma once
// The shape every creator of the basic control factory follows, written once:
// check the arguments, create the panel through the system object (which
// applies the element's panel template) or take the panel a template is
// configuring, cast it to the control's interface, read the common
// properties, the element's own attributes and children ("Detail"), the
// child panels, and hand the panel out last, so that a failing creator
// leaves *ppPanel as it was.
//
// A creator names its row in a traits type:
//   struct SLabelCreator {
//     using Interface = IKivUILabel;
//     static constexpr const WCHAR* kFunction = u"Kiv::...::CKivUIBasicControlFactory::CreateLabelPanel";
//     static constexpr const char* kClassName = "CKivUILabel";
//     static constexpr const WCHAR* kCreateFailed = u"pSystemObject->CreatePanel( ... ) failed.[0x%08X]";
//     static constexpr const WCHAR* kBasicPropertiesFailed = u"...LoadPanelBasicProperties() failed.[0x%08X]";
//     static constexpr const WCHAR* kChildPanelsFailed = u"...LoadChildPanels() failed.[0x%08X]";  // or null
//     // The element's own attributes; throws after a record (KIV_ASSERT...).
//     static void ReadDetail(TiXmlElement*, IKivUIPanelSystemObject*, IKivUILabel*, IKivUIPanelLoader*);
//   };
// and its body is: return RunControlCreator<SLabelCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
// Whichever file includes it, the skeleton's records name the factory's
// source file, as the creators' own records do.

#include <tinyxml.h>

#include <memory>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"

namespace Kiv::UX::UI::Panel {
namespace ControlCreator {

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

// The panel of the element: the one a template is configuring, or a new one.
template <class TCreator>
std::shared_ptr<IKivUIPanel> ObtainCreatorPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                                const std::shared_ptr<IKivUIPanel>& pGiven) {
  KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", TCreator::kFunction);
  if (pGiven) return pGiven;
  const char* psTemplateName = pPanelElement->Attribute("template-name");
  if (!psTemplateName) psTemplateName = "default";
  const int nPanelId = pSystemObject->RegisterPanelName(pPanelElement->Attribute("name"));
  std::shared_ptr<IKivUIPanel> pPanel;
  const HRESULT hrCreate = pSystemObject->CreatePanel(nPanelId, TCreator::kClassName, psTemplateName, &pPanel);
  KIV_ASSERT(SUCCEEDED(hrCreate), hrCreate, TCreator::kCreateFailed, psTemplateName, hrCreate);
  return pPanel;
}

template <class TCreator>
HRESULT RunControlCreator(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                          std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) {
  using Interface = typename TCreator::Interface;
  KIV_METHOD_NAMED(u"CKivUIBasicControlFactory", TCreator::kFunction);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    KIV_ASSERT_POINTER(ppPanel);
    KIV_ASSERT_POINTER(pLoader);
    const std::shared_ptr<IKivUIPanel> pPanel = ObtainCreatorPanel<TCreator>(pPanelElement, pSystemObject, *ppPanel);
    Interface* pControl = dynamic_cast<Interface*>(pPanel.get());
    KIV_ASSERT(pControl, E_UNEXPECTED, u"pPanel is null");
    KIV_ASSERT_HR(pLoader->LoadPanelBasicProperties(pPanelElement, pSystemObject, pControl),
                  TCreator::kBasicPropertiesFailed);
    TCreator::ReadDetail(pPanelElement, pSystemObject, pControl, pLoader);
    if constexpr (TCreator::kChildPanelsFailed != nullptr)
      KIV_ASSERT_HR(pLoader->LoadChildPanels(pControl, pPanelElement, pSystemObject), TCreator::kChildPanelsFailed);
    *ppPanel = pPanel;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The element's attribute, or an empty text where it has none.
inline const char* AttributeOrEmpty(TiXmlElement* pElement, const char* psName) {
  const char* psValue = pElement->Attribute(psName);
  return psValue ? psValue : "";
}

}  // namespace ControlCreator

using ControlCreator::AttributeOrEmpty;
using ControlCreator::RunControlCreator;

}  // namespace Kiv::UX::UI::Panel
