// CKivUIBasicControlFactory: the creator of the "CheckBox" element.
#include <tinyxml.h>

#include "controls/IKivUICheckBox.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUICheckMarkDetail.h"
#include "loader/factory/KivUIControlCreator.h"

// Builds a check box by giving SCheckBoxCreator to RunControlCreator. Unlike creators that read
// their attributes themselves, its ReadDetail passes the work to CheckMarkDetail::ReadCheckMark,
// together with a table that ties image names to the setters of this control. What is particular
// to a check box therefore sits in the table and in the constants of the struct.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr const WCHAR* kCreateCheckBoxPanel = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateCheckBoxPanel";

// Each row joins a name, the setter for it and the text for that setter's failure. The setters
// share one pointer type, so exchanging two of them still compiles and puts images on the wrong
// state; change a row as a whole. The row type is bound to IKivUICheckBox and must match the
// Interface of the creator below.
constexpr CheckMarkDetail::SImageRow<IKivUICheckBox> kCheckBoxImageRows[] = {
    {"UnCheckedImage", &IKivUICheckBox::SetUnCheckedImage, u"pPanel->SetUnCheckedImage() failed.[0x%08X]"},
    {"CheckedImage", &IKivUICheckBox::SetCheckedImage, u"pPanel->SetCheckedImage() failed.[0x%08X]"},
    {"IndeterminateImage", &IKivUICheckBox::SetIndeterminateImage, u"pPanel->SetIndeterminateImage() failed.[0x%08X]"},
};

struct SCheckBoxCreator {
  using Interface = IKivUICheckBox;
  static constexpr const WCHAR* kFunction = kCreateCheckBoxPanel;
  static constexpr const char* kClassName = "CKivUICheckBox";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUICheckBox\", \"%hs\") failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUICheckBox* pPanel,
                         IKivUIPanelLoader* pLoader) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    // The function name goes along so that the shared reader can report under this creator's name.
    CheckMarkDetail::ReadCheckMark(pPanelElement, pSystemObject, pPanel, pLoader, kCheckBoxImageRows, kFunction);
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateCheckBoxPanel(TiXmlElement* pPanelElement,
                                                       IKivUIPanelSystemObject* pSystemObject,
                                                       std::shared_ptr<IKivUIPanel>* ppPanel,
                                                       IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SCheckBoxCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
