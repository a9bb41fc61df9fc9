// CKivUIBasicControlFactory: the creator of the "RadioButtonPanel" element.
#include <tinyxml.h>

#include "controls/IKivUIRadioButton.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUICheckMarkDetail.h"
#include "loader/factory/KivUIControlCreator.h"

// Builds a radio button from its XML element by giving a traits type to the shared creator
// skeleton. The skeleton takes the panel in *ppPanel or creates one, reads the common properties,
// calls ReadDetail here and then loads the child panels. A failing setter throws out of
// ReadDetail, so the child panels are not loaded and *ppPanel is not written.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr const WCHAR* kCreateRadioButtonPanel =
    u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateRadioButtonPanel";

// Each row passes four image names in the order normal, hot, down, disable, and a missing
// attribute becomes an empty text. For example, a "checkedimage" child with only normal="a" calls
// SetCheckedImage("a", "", "", "").
constexpr CheckMarkDetail::SImageRow<IKivUIRadioButton> kRadioButtonImageRows[] = {
    {"UnCheckedImage", &IKivUIRadioButton::SetUnCheckedImage, u"pPanel->SetUnCheckedImage() failed.[0x%08X]"},
    {"CheckedImage", &IKivUIRadioButton::SetCheckedImage, u"pPanel->SetCheckedImage() failed.[0x%08X]"},
};

struct SRadioButtonCreator {
  using Interface = IKivUIRadioButton;
  static constexpr const WCHAR* kFunction = kCreateRadioButtonPanel;
  static constexpr const char* kClassName = "CKivUIRadioButton";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUIRadioButton\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  // Must be non-null for the skeleton to load child panels; a null here compiles that step out.
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUIRadioButton* pPanel,
                         IKivUIPanelLoader* pLoader) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    CheckMarkDetail::ReadCheckMark(pPanelElement, pSystemObject, pPanel, pLoader, kRadioButtonImageRows, kFunction);
    // Without the attribute the setter is not called, so a group name the panel already has, for
    // instance from its template, stays.
    if (const char* psValue = pPanelElement->Attribute("group-name"))
      KIV_ASSERT_HR(pPanel->SetGroupName(psValue), u"pPanel->SetGroupName() failed.[0x%08X]");
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateRadioButtonPanel(TiXmlElement* pPanelElement,
                                                          IKivUIPanelSystemObject* pSystemObject,
                                                          std::shared_ptr<IKivUIPanel>* ppPanel,
                                                          IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SRadioButtonCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
