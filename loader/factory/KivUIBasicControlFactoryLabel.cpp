// CKivUIBasicControlFactory: the creator of the "LabelPanel" element.
#include <tinyxml.h>

#include "controls/IKivUILabel.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

// Builds a label by giving SLabelCreator to RunControlCreator, with ReadDetail as the part that
// knows the label's attributes. Each attribute is optional and handled on its own: it is looked
// up, converted where the setter needs a value other than text, and set. The system object and the
// loader are not used in this step, since no text here is looked up as a resource.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

struct SLabelCreator {
  using Interface = IKivUILabel;
  static constexpr const WCHAR* kFunction = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateLabelPanel";
  static constexpr const char* kClassName = "CKivUILabel";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUILabel\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject*, IKivUILabel* pPanel,
                         IKivUIPanelLoader*) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    // The test is for presence, not content: a label element with none of these attributes calls
    // no setter at all, while one with an empty text-format still converts and sets it. The first
    // setter that fails ends the reading, so later attributes are not applied.
    if (const char* psValue = pPanelElement->Attribute("text-format"))
      KIV_ASSERT_HR(pPanel->SetTextFormat(CKivUIPanelLoadHelper::ConvertTextFormatTextToValue(psValue)),
                    u"pPanel->SetTextFormat() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("text-starting-position"))
      KIV_ASSERT_HR(
          pPanel->SetTextStartingPoint(CKivUIPanelLoadHelper::ConvertTextStartingPositionTextToValue(psValue)),
          u"pPanel->SetTextStartingPoint() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("text-color-name"))
      KIV_ASSERT_HR(pPanel->SetTextColorName(psValue), u"pPanel->SetTextColorName() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("text-margin")) {
      // A RECT carries the four margins, one for each side. It is a local, so its address holds
      // only until the end of this block.
      const RECT rcMargin = CKivUIPanelLoadHelper::ConvertRectTextToValue(psValue);
      KIV_ASSERT_HR(pPanel->SetTextMargin(&rcMargin), u"pPanel->SetTextMargin() failed.[0x%08X]");
    }
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateLabelPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                                    std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SLabelCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
