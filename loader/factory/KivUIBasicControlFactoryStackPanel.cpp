// CKivUIBasicControlFactory: the reader of the "StackPanel" element.
#include <tinyxml.h>

#include "controls/IKivUILayoutStackPanel.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "loader/factory/KivUILayoutItemReader.h"
#include "platform/str/CrtCompare.h"

// Fills a stack panel from its XML element. Once the skeleton has the panel and its common
// properties, ReadDetail sets the adjust type and adds each "LayoutItem" child within one update
// batch. The skeleton writes *ppPanel only after the batch has ended without failure.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

// The keyword's position is the value, so the order of the list must not change: "Right" gives 2,
// while an unknown word such as "center" gives 0, the same as "top".
UINT AdjustTypeOf(const char* psText) {
  static constexpr const char* kKeywords[] = {"top", "left", "right", "bottom"};
  // The bound repeats the number of keywords and must be changed along with the list.
  for (UINT i = 0; i < 4; ++i)
    if (_stricmp(psText, kKeywords[i]) == 0) return i;
  return 0;
}

struct SStackPanelCreator {
  using Interface = IKivUILayoutStackPanel;
  static constexpr const WCHAR* kFunction = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateStackPanel";
  static constexpr const char* kClassName = "CKivUILayoutStackPanel";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUILayoutStackPanel\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  // The children are "LayoutItem" wrappers that ReadDetail unpacks itself, so the skeleton's
  // LoadChildPanels step is left out.
  static constexpr const WCHAR* kChildPanelsFailed = nullptr;

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                         IKivUILayoutStackPanel* pPanel, IKivUIPanelLoader* pLoader) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    KIV_ASSERT_HR(pPanel->SetHasOffscreenImage(false), u"pPanel->SetHasOffscreenImage() failed.[0x%08X]");
    // An absent attribute leaves the panel's adjust type alone, whereas an unknown word sets it to
    // 0.
    if (const char* psAdjustType = pPanelElement->Attribute("adjust-type"))
      KIV_ASSERT_HR(pPanel->SetAdjustType(AdjustTypeOf(psAdjustType)), u"pPanel->SetAdjustType() failed.[0x%08X]");
    CKivUILayoutFillBatch batch(pPanel);
    CKivUILayoutItemReader::AddMarginItems(pPanelElement, pSystemObject, pLoader, CKivUILayoutItemReader::AddTo(pPanel),
                                           kivFunction_);
    // Ending the batch explicitly lets a failed layout fail the creator; a panel without batch
    // support gives S_OK here.
    KIV_ASSERT_HR(batch.End(), u"pPanel->EndUpdate() failed.[0x%08X]");
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateStackPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                                    std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SStackPanelCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
