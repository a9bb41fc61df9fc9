// CKivUIBasicControlFactory: the creator of the "HSliderPanel" and
// "VSliderPanel" elements; the element's name chooses the orientation.
#include <tinyxml.h>

#include <memory>

#include "controls/IKivUISlider.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUICheckMarkDetail.h"
#include "loader/factory/KivUIOrientedCreator.h"

// Reads a slider element into a horizontal or vertical slider panel. The traits type supplies the
// names for both orientations to RunOrientedCreator, and its ReadDetail fits the drag bar. The
// drag bar is a full button element inside "Detail", so it goes through the button creator before
// the slider takes it.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr const WCHAR* kCreateSliderPanel = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateSliderPanel";

struct SSliderTraits {
  using Interface = IKivUISlider;
  static constexpr const WCHAR* kFunction = kCreateSliderPanel;
  // Index 0 is horizontal and index 1 vertical here, in kClassNames and in kCreateFailed:
  // "VSliderPanel" belongs with "CKivUISliderV" and the second message. Keep the three in step.
  static constexpr const char* kElements[2] = {"HSliderPanel", "VSliderPanel"};
  static constexpr const char* kClassNames[2] = {"CKivUISliderH", "CKivUISliderV"};
  static constexpr const WCHAR* kCreateFailed[2] = {
      u"pSystemObject->CreatePanel( \"CKivUISliderH\", \"%hs\" ) failed.[0x%08X]",
      u"pSystemObject->CreatePanel( \"CKivUISliderV\", \"%hs\" ) failed.[0x%08X]"};
  static constexpr OrientedCreator::SRangeAttributes kRange = {"slider-min", "slider-max", "slider-page-size"};

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUISlider* pPanel,
                         IKivUIPanelLoader* pLoader) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kCreateSliderPanel);
    TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
    // A slider without a "Detail" is valid and keeps whatever drag bar it already has.
    if (!pDetail) return;
    // The callback captures by reference, so it must run before ReadDetail returns. A failure
    // inside it throws out through ForEachNoCase.
    CKivUIXmlChildren::ForEachNoCase(pDetail, "DragBar", [&](TiXmlElement* pChild) {
      auto pButton = CheckMarkDetail::ReadNested<IKivUIButton>(&CKivUIBasicControlFactory::CreateButtonPanel,
                                                               u"CreateButtonPanel() failed.[0x%08X]", pChild,
                                                               pSystemObject, pLoader, kCreateSliderPanel);
      // Ownership moves to the slider's setter, so pButton must not be used after this call.
      KIV_ASSERT_HR(pPanel->SetDragBar(std::move(pButton)), u"pPanel->SetDragBar() failed.[0x%08X]");
    });
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateSliderPanel(TiXmlElement* pPanelElement,
                                                     IKivUIPanelSystemObject* pSystemObject,
                                                     std::shared_ptr<IKivUIPanel>* ppPanel,
                                                     IKivUIPanelLoader* pLoader) {
  return RunOrientedCreator<SSliderTraits>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
