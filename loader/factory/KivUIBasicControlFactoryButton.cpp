// CKivUIBasicControlFactory: the creator of the "ButtonPanel" element and its
// "Detail" list of image sets.
#include <tinyxml.h>

#include <memory>

#include "controls/IKivUIButton.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

// Turns a button element into a configured button: SButtonCreator is given to RunControlCreator,
// and its ReadDetail copies the attributes to the panel one by one. Absent attributes are skipped,
// so the panel keeps its own value for them. Texts are converted on the way by
// CKivUIPanelLoadHelper, and the tool tip also needs the resource manager of the system object.
// The image sets are read from a nested element by ReadImageSets before the attribute that picks
// an image by name is applied.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

// Stands outside the struct because ReadImageSets and SButtonCreator both report under this name.
constexpr const WCHAR* kCreateButtonPanel = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateButtonPanel";

// Absent attributes are empty names.
// Only the first "Detail" counts; its children named "ImageInfo" in any
// letter case are the image sets, in document order.
void ReadImageSets(TiXmlElement* pPanelElement, IKivUIButton* pPanel) {
  KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kCreateButtonPanel);
  // TinyXML compares this name exactly, so "detail" is not found, although the walk below ignores
  // letter case.
  TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
  if (!pDetail) return;
  CKivUIXmlChildren::ForEachNoCase(pDetail, "ImageInfo", [&](TiXmlElement* pImageInfo) {
    const CStringW sName = CKivUIPanelLoadHelper::ConvertUtf8TextToString(pImageInfo->Attribute("name"));
    // The four image names have the same type, so the compiler does not notice a swap; keep them
    // in the order normal, hot, down, disable. A set without "hot" still reaches the panel, with
    // an empty name in that place.
    KIV_ASSERT_HR(pPanel->SetImage(sName, AttributeOrEmpty(pImageInfo, "normal"), AttributeOrEmpty(pImageInfo, "hot"),
                                   AttributeOrEmpty(pImageInfo, "down"), AttributeOrEmpty(pImageInfo, "disable")),
                  u"pPanel->SetImage() failed.[0x%08X]");
  });
}

struct SButtonCreator {
  using Interface = IKivUIButton;
  static constexpr const WCHAR* kFunction = kCreateButtonPanel;
  static constexpr const char* kClassName = "CKivUIButton";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUIButton\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUIButton* pPanel,
                         IKivUIPanelLoader*) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    // Fetched before any attribute is read, so a failure here fails the button even when it has no
    // tool tip. The shared pointer keeps the manager alive while its raw pointer is in use below.
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pResourceManager),
                  u"pSystemObject->GetResourceManager() failed.[0x%08X]");
    // Null means the attribute is absent. An attribute present but empty passes this test, and its
    // empty text is converted and set.
    if (const char* psValue = pPanelElement->Attribute("text-format"))
      KIV_ASSERT_HR(pPanel->SetTextFormat(CKivUIPanelLoadHelper::ConvertTextFormatTextToValue(psValue)),
                    u"pPanel->SetTextFormat() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("text-starting-position"))
      KIV_ASSERT_HR(
          pPanel->SetTextStartingPoint(CKivUIPanelLoadHelper::ConvertTextStartingPositionTextToValue(psValue)),
          u"pPanel->SetTextStartingPoint() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("tool-tip")) {
      const CStringW sToolTip = CKivUIPanelLoadHelper::ResolveResourceText(psValue, pResourceManager.get());
      KIV_ASSERT_HR(pPanel->SetToolTip(sToolTip), u"pPanel->SetToolTip() failed.[0x%08X]");
    }
    if (const char* psValue = pPanelElement->Attribute("text-color-name"))
      KIV_ASSERT_HR(pPanel->SetTextColorName(psValue), u"pPanel->SetTextColorName() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("down-offset")) {
      // The setter receives the address of a local that ends with this block, so the pointer is
      // good only during the call. The client margin below is passed the same way.
      const POINT ptOffset = CKivUIPanelLoadHelper::ConvertPointTextToValue(psValue);
      KIV_ASSERT_HR(pPanel->SetDownOffset(&ptOffset), u"pPanel->SetDownOffset() failed.[0x%08X]");
    }
    if (const char* psValue = pPanelElement->Attribute("client-margin")) {
      const RECT rcMargin = CKivUIPanelLoadHelper::ConvertRectTextToValue(psValue);
      KIV_ASSERT_HR(pPanel->SetClientMargin(&rcMargin), u"pPanel->SetClientMargin() failed.[0x%08X]");
    }
    // Keep this ahead of "image-name": the sets are then already with the panel when one of their
    // names is chosen. With a set named "a" and image-name "a", SetImage comes first and
    // SetImageName second.
    ReadImageSets(pPanelElement, pPanel);
    if (const char* psValue = pPanelElement->Attribute("image-name"))
      KIV_ASSERT_HR(pPanel->SetImageName(CKivUIPanelLoadHelper::ConvertUtf8TextToString(psValue)),
                    u"pPanel->SetImageName() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("focus-image"))
      KIV_ASSERT_HR(pPanel->SetFocusImageName(psValue), u"pPanel->SetFocusImageName() failed.[0x%08X]");
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateButtonPanel(TiXmlElement* pPanelElement,
                                                     IKivUIPanelSystemObject* pSystemObject,
                                                     std::shared_ptr<IKivUIPanel>* ppPanel,
                                                     IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SButtonCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
