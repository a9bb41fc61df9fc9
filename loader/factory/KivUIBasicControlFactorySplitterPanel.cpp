// CKivUIBasicControlFactory: the reader of the "SplitterPanel" element.
#include <tinyxml.h>

#include "controls/IKivUILayoutSplitterPanel.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIUnsignedAttribute.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "loader/factory/KivUILayoutItemReader.h"
#include "platform/str/CrtCompare.h"

// Fills a splitter panel from its XML element: first its own settings, then its items inside one
// update batch. The shared skeleton creates the panel and reads the common properties before
// ReadDetail runs. Items come from the "LayoutItem" children through CKivUILayoutItemReader, which
// is why the skeleton's child panel step is switched off.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

// Only "vertical", in any letter case, gives 1; "horizontal" and a misspelt word both give 0. The
// text must not be null, so the caller tests the attribute first.
UINT SplitterTypeOf(const char* psText) { return _stricmp(psText, "vertical") == 0 ? 1 : 0; }

struct SSplitterPanelCreator {
  using Interface = IKivUILayoutSplitterPanel;
  static constexpr const WCHAR* kFunction = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateSplitterPanel";
  static constexpr const char* kClassName = "CKivUILayoutSplitterPanel";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUILayoutSplitterPanel\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  // Null compiles out LoadChildPanels in the skeleton, leaving AddMarginItems as the one reader of
  // the children.
  static constexpr const WCHAR* kChildPanelsFailed = nullptr;

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                         IKivUILayoutSplitterPanel* pPanel, IKivUIPanelLoader* pLoader) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    // Comes after the common properties are loaded, so it overrides an earlier setting made there
    // or by a template.
    KIV_ASSERT_HR(pPanel->SetHasOffscreenImage(false), u"pPanel->SetHasOffscreenImage() failed.[0x%08X]");
    if (const char* psSplitterType = pPanelElement->Attribute("splitter-type"))
      KIV_ASSERT_HR(pPanel->SetType(SplitterTypeOf(psSplitterType)), u"pPanel->SetType() failed.[0x%08X]");
    UINT nBorderWidth = 0;
    if (CKivUIUnsignedAttribute::Read(pPanelElement, "border-width", &nBorderWidth, kivFunction_))
      KIV_ASSERT_HR(pPanel->SetBorderWidth(nBorderWidth), u"pPanel->SetBorderWidth() failed.[0x%08X]");
    // Opened after the type and border width are set, and before the first item is added. If an
    // item throws, the destructor ends the batch.
    CKivUILayoutFillBatch batch(pPanel);
    CKivUILayoutItemReader::AddMarginItems(pPanelElement, pSystemObject, pLoader, CKivUILayoutItemReader::AddTo(pPanel),
                                           kivFunction_);
    // End reports the result of the layout, which the destructor would drop. It also clears the
    // batch pointer, so EndUpdate is not called a second time.
    KIV_ASSERT_HR(batch.End(), u"pPanel->EndUpdate() failed.[0x%08X]");
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateSplitterPanel(TiXmlElement* pPanelElement,
                                                       IKivUIPanelSystemObject* pSystemObject,
                                                       std::shared_ptr<IKivUIPanel>* ppPanel,
                                                       IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SSplitterPanelCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
