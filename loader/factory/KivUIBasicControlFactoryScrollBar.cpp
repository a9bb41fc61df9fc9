// CKivUIBasicControlFactory: the creator of the "HScrollBarPanel" and
// "VScrollBarPanel" elements; the element's name chooses the orientation.
#include <tinyxml.h>

#include <cstdlib>
#include <memory>

#include "controls/IKivUIScrollBar.h"
#include "diagnostics/KivErrorCodes.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUICheckMarkDetail.h"
#include "loader/factory/KivUIControlCreator.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr const WCHAR* kCreateScrollBarPanel = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateScrollBarPanel";

struct SPartRow {
  const char* psName;
  HRESULT (IKivUIScrollBar::*pSetter)(std::shared_ptr<IKivUIButton>);
  const WCHAR* psFailed;
};

constexpr SPartRow kPartRows[] = {
    {"Button1", &IKivUIScrollBar::SetButton1, u"pPanel->SetButton1() failed.[0x%08X]"},
    {"Button2", &IKivUIScrollBar::SetButton2, u"pPanel->SetButton2() failed.[0x%08X]"},
    {"DragBar", &IKivUIScrollBar::SetDragBar, u"pPanel->SetDragBar() failed.[0x%08X]"},
};

// The range before the page, both before the parts, so a page that fits the
// new range is accepted.
void ReadScrollBarDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUIScrollBar* pPanel,
                         IKivUIPanelLoader* pLoader) {
  KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kCreateScrollBarPanel);
  const char* psMin = pPanelElement->Attribute("scroll-min");
  const char* psMax = pPanelElement->Attribute("scroll-max");
  if (psMin || psMax)
    KIV_ASSERT_HR(pPanel->SetMinMax(psMin ? std::atoi(psMin) : 0, psMax ? std::atoi(psMax) : 0),
                  u"pPanel->SetMinMax() failed.[0x%08X]");
  if (const char* psValue = pPanelElement->Attribute("scroll-page-size"))
    KIV_ASSERT_HR(pPanel->SetPageSize(static_cast<UINT>(std::atoi(psValue))), u"pPanel->SetPageSize() failed.[0x%08X]");
  if (const char* psValue = pPanelElement->Attribute("scroll-move-scale"))
    KIV_ASSERT_HR(pPanel->SetMoveScale(static_cast<UINT>(std::atoi(psValue))),
                  u"pPanel->SetMoveScale() failed.[0x%08X]");
  TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
  if (!pDetail) return;
  for (TiXmlElement* pChild = pDetail->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement()) {
    for (const auto& row : kPartRows) {
      if (!CKivUIXmlChildren::NameEqualsNoCase(pChild, row.psName)) continue;
      auto pButton = CheckMarkDetail::ReadNested<IKivUIButton>(&CKivUIBasicControlFactory::CreateButtonPanel,
                                                               u"CreateButtonPanel() failed.[0x%08X]", pChild,
                                                               pSystemObject, pLoader, kCreateScrollBarPanel);
      KIV_ASSERT_HR((pPanel->*row.pSetter)(std::move(pButton)), row.psFailed);
      break;
    }
  }
}

template <bool bVertical>
struct SScrollBarCreator {
  using Interface = IKivUIScrollBar;
  static constexpr const WCHAR* kFunction = kCreateScrollBarPanel;
  static constexpr const char* kClassName = bVertical ? "CKivUIScrollBarV" : "CKivUIScrollBarH";
  static constexpr const WCHAR* kCreateFailed =
      bVertical ? u"pSystemObject->CreatePanel( \"CKivUIScrollBarV\", \"%hs\" ) failed.[0x%08X]"
                : u"pSystemObject->CreatePanel( \"CKivUIScrollBarH\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUIScrollBar* pPanel,
                         IKivUIPanelLoader* pLoader) {
    ReadScrollBarDetail(pPanelElement, pSystemObject, pPanel, pLoader);
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateScrollBarPanel(TiXmlElement* pPanelElement,
                                                        IKivUIPanelSystemObject* pSystemObject,
                                                        std::shared_ptr<IKivUIPanel>* ppPanel,
                                                        IKivUIPanelLoader* pLoader) {
  KIV_METHOD_NAMED(u"CKivUIBasicControlFactory", kCreateScrollBarPanel);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    if (CKivUIXmlChildren::NameEqualsNoCase(pPanelElement, "HScrollBarPanel"))
      return hr = RunControlCreator<SScrollBarCreator<false>>(pPanelElement, pSystemObject, ppPanel, pLoader);
    if (CKivUIXmlChildren::NameEqualsNoCase(pPanelElement, "VScrollBarPanel"))
      return hr = RunControlCreator<SScrollBarCreator<true>>(pPanelElement, pSystemObject, ppPanel, pLoader);
    KIV_THROW_EXCEPTION(KIV_E_UNSUPPORTED_ELEMENT, u"");
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
