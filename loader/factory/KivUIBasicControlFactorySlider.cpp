// CKivUIBasicControlFactory: the creator of the "HSliderPanel" and
// "VSliderPanel" elements; the element's name chooses the orientation.
#include <tinyxml.h>

#include <cstdlib>
#include <memory>

#include "controls/IKivUISlider.h"
#include "diagnostics/KivErrorCodes.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUICheckMarkDetail.h"
#include "loader/factory/KivUIControlCreator.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr const WCHAR* kCreateSliderPanel = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateSliderPanel";

void ReadSliderDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUISlider* pPanel,
                      IKivUIPanelLoader* pLoader) {
  KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kCreateSliderPanel);
  const char* psMin = pPanelElement->Attribute("slider-min");
  const char* psMax = pPanelElement->Attribute("slider-max");
  if (psMin || psMax)
    KIV_ASSERT_HR(pPanel->SetMinMax(psMin ? std::atoi(psMin) : 0, psMax ? std::atoi(psMax) : 0),
                  u"pPanel->SetMinMax() failed.[0x%08X]");
  if (const char* psValue = pPanelElement->Attribute("slider-page-size"))
    KIV_ASSERT_HR(pPanel->SetPageSize(static_cast<UINT>(std::atoi(psValue))), u"pPanel->SetPageSize() failed.[0x%08X]");
  TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
  if (!pDetail) return;
  CKivUIXmlChildren::ForEachNoCase(pDetail, "DragBar", [&](TiXmlElement* pChild) {
    auto pButton = CheckMarkDetail::ReadNested<IKivUIButton>(&CKivUIBasicControlFactory::CreateButtonPanel,
                                                             u"CreateButtonPanel() failed.[0x%08X]", pChild,
                                                             pSystemObject, pLoader, kCreateSliderPanel);
    KIV_ASSERT_HR(pPanel->SetDragBar(std::move(pButton)), u"pPanel->SetDragBar() failed.[0x%08X]");
  });
}

template <bool bVertical>
struct SSliderCreator {
  using Interface = IKivUISlider;
  static constexpr const WCHAR* kFunction = kCreateSliderPanel;
  static constexpr const char* kClassName = bVertical ? "CKivUISliderV" : "CKivUISliderH";
  static constexpr const WCHAR* kCreateFailed =
      bVertical ? u"pSystemObject->CreatePanel( \"CKivUISliderV\", \"%hs\" ) failed.[0x%08X]"
                : u"pSystemObject->CreatePanel( \"CKivUISliderH\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUISlider* pPanel,
                         IKivUIPanelLoader* pLoader) {
    ReadSliderDetail(pPanelElement, pSystemObject, pPanel, pLoader);
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateSliderPanel(TiXmlElement* pPanelElement,
                                                     IKivUIPanelSystemObject* pSystemObject,
                                                     std::shared_ptr<IKivUIPanel>* ppPanel,
                                                     IKivUIPanelLoader* pLoader) {
  KIV_METHOD_NAMED(u"CKivUIBasicControlFactory", kCreateSliderPanel);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    if (CKivUIXmlChildren::NameEqualsNoCase(pPanelElement, "HSliderPanel"))
      return hr = RunControlCreator<SSliderCreator<false>>(pPanelElement, pSystemObject, ppPanel, pLoader);
    if (CKivUIXmlChildren::NameEqualsNoCase(pPanelElement, "VSliderPanel"))
      return hr = RunControlCreator<SSliderCreator<true>>(pPanelElement, pSystemObject, ppPanel, pLoader);
    KIV_THROW_EXCEPTION(KIV_E_UNSUPPORTED_ELEMENT, u"");
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
