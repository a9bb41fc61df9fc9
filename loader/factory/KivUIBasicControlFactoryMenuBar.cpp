// CKivUIBasicControlFactory: the creator of the "MenuBarPanel" element, its
// text colour and its "Detail" list of item images.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "panel/IKivUIMenuBar.h"

// Builds a menu bar by giving SMenuBarCreator to RunControlCreator. Its ReadDetail sets the
// optional text colour first and then looks for a nested element that holds the item images. The
// images belong to the menu bar as a whole, since SetMenuItemImage takes no item name or index.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

struct SMenuBarCreator {
  using Interface = IKivUIMenuBar;
  static constexpr const WCHAR* kFunction = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateMenuBarPanel";
  static constexpr const char* kClassName = "CKivUIMenuBar";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUIMenuBar\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  // Only the first "Detail" counts; each "MenuItemImage" in it (any letter
  // case) is applied in turn, the last one staying.
  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject*, IKivUIMenuBar* pPanel,
                         IKivUIPanelLoader*) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    if (const char* psValue = pPanelElement->Attribute("text-color-name"))
      KIV_ASSERT_HR(pPanel->SetTextColorName(psValue), u"pPanel->SetTextColorName() failed.[0x%08X]");
    // Only direct children are searched and the name must match exactly, whereas the image
    // elements inside are found in any letter case.
    TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
    // Leaves the whole method, so an attribute read added below this line would be skipped for a
    // menu bar without "Detail". Read new attributes above it.
    if (!pDetail) return;
    CKivUIXmlChildren::ForEachNoCase(pDetail, "MenuItemImage", [&](TiXmlElement* pImage) {
      // The names go in the order normal, hot, down, disable, and the compiler cannot tell them
      // apart. Each call passes all four, so a later element without "hot" sends an empty name and
      // does not fall back on the earlier element's value.
      KIV_ASSERT_HR(pPanel->SetMenuItemImage(AttributeOrEmpty(pImage, "normal"), AttributeOrEmpty(pImage, "hot"),
                                             AttributeOrEmpty(pImage, "down"), AttributeOrEmpty(pImage, "disable")),
                    u"pPanel->SetMenuItemImage() failed.[0x%08X]");
    });
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateMenuBarPanel(TiXmlElement* pPanelElement,
                                                      IKivUIPanelSystemObject* pSystemObject,
                                                      std::shared_ptr<IKivUIPanel>* ppPanel,
                                                      IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SMenuBarCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
