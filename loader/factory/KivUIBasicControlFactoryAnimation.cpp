// CKivUIBasicControlFactory: the creator of the "AnimationPanel" element,
// which names its scenario and reads no child panels.
#include <tinyxml.h>

#include "controls/IKivUIAnimationPanel.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"

// Builds an animation panel from an XML element by handing SAnimationPanelCreator to
// RunControlCreator as its template argument. The struct supplies the interface type, the class
// name, the failure texts and ReadDetail, the step particular to this element. ReadDetail moves
// one required attribute from the XML to the panel; its absence is a failure, not a case for a
// default.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

struct SAnimationPanelCreator {
  using Interface = IKivUIAnimationPanel;
  static constexpr const WCHAR* kFunction = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateAnimationPanel";
  static constexpr const char* kClassName = "CKivUIAnimationPanel";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUIAnimationPanel\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  // Null because there is no child step here whose failure would need a text.
  static constexpr const WCHAR* kChildPanelsFailed = nullptr;

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject*, IKivUIAnimationPanel* pPanel,
                         IKivUIPanelLoader*) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    const char* psName = pPanelElement->Attribute("animation-scenario-name");
    // TinyXML gives null for an absent attribute, so this check has to come before the setter. An
    // attribute written as an empty string is not null and goes on to the setter.
    KIV_ASSERT(psName, E_UNEXPECTED, u"animation-scenario-name is null.");
    KIV_ASSERT_HR(pPanel->SetAnimationScenarioName(psName), u"pPanel->SetAnimationScenarioName() failed.[0x%08X]");
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateAnimationPanel(TiXmlElement* pPanelElement,
                                                        IKivUIPanelSystemObject* pSystemObject,
                                                        std::shared_ptr<IKivUIPanel>* ppPanel,
                                                        IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SAnimationPanelCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
