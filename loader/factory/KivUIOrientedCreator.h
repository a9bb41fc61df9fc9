#pragma once
// What the creators of the scroll-bar and slider elements share: the
// element's name chooses the horizontal or the vertical class, and the range
// and page attributes come before the control's own, range first, so that a
// page that fits the new range is accepted.
//
// A creator names its elements in a traits type:
//   struct SSliderTraits {
//     using Interface = IKivUISlider;
//     static constexpr const WCHAR* kFunction = u"Kiv::...::CKivUIBasicControlFactory::CreateSliderPanel";
//     static constexpr const char* kElements[2] = {"HSliderPanel", "VSliderPanel"};  // horizontal, vertical
//     static constexpr const char* kClassNames[2] = {"CKivUISliderH", "CKivUISliderV"};
//     static constexpr const WCHAR* kCreateFailed[2] = {u"...", u"..."};
//     static constexpr OrientedCreator::SRangeAttributes kRange = {"slider-min", "slider-max", "slider-page-size"};
//     // The element's other attributes and children; throws after a record.
//     static void ReadDetail(TiXmlElement*, IKivUIPanelSystemObject*, IKivUISlider*, IKivUIPanelLoader*);
//   };
// and its body is: return RunOrientedCreator<SSliderTraits>(pPanelElement, pSystemObject, ppPanel, pLoader);

#include <tinyxml.h>

#include <cstdlib>
#include <memory>

#include "diagnostics/KivErrorCodes.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIControlCreator.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "platform/str/CrtParse.h"

namespace Kiv::UX::UI::Panel {
namespace OrientedCreator {

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

struct SRangeAttributes {
  const char* psMin;
  const char* psMax;
  const char* psPageSize;
};

// A missing end of the range is 0.
template <class I>
void ReadRange(TiXmlElement* pPanelElement, I* pPanel, const SRangeAttributes& names, const WCHAR* psFunction) {
  KIV_REPORTS_AS(psFunction);
  const char* psMin = pPanelElement->Attribute(names.psMin);
  const char* psMax = pPanelElement->Attribute(names.psMax);
  if (psMin || psMax)
    KIV_ASSERT_HR(pPanel->SetMinMax(psMin ? KivAtoi(psMin) : 0, psMax ? KivAtoi(psMax) : 0),
                  u"pPanel->SetMinMax() failed.[0x%08X]");
  // A negative page wraps past every range and is refused as any page too
  // large is: a page that does not fit fails the creation.
  if (const char* psPageSize = pPanelElement->Attribute(names.psPageSize))
    KIV_ASSERT_HR(pPanel->SetPageSize(static_cast<UINT>(KivAtoi(psPageSize))),
                  u"pPanel->SetPageSize() failed.[0x%08X]");
}

template <class TTraits, bool bVertical>
struct SOrientedCreator {
  using Interface = typename TTraits::Interface;
  static constexpr const WCHAR* kFunction = TTraits::kFunction;
  static constexpr const char* kClassName = TTraits::kClassNames[bVertical];
  static constexpr const WCHAR* kCreateFailed = TTraits::kCreateFailed[bVertical];
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, Interface* pPanel,
                         IKivUIPanelLoader* pLoader) {
    ReadRange(pPanelElement, pPanel, TTraits::kRange, kFunction);
    TTraits::ReadDetail(pPanelElement, pSystemObject, pPanel, pLoader);
  }
};

template <class TTraits>
HRESULT RunOrientedCreator(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                           std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) {
  KIV_METHOD_NAMED(u"CKivUIBasicControlFactory", TTraits::kFunction);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    if (CKivUIXmlChildren::NameEqualsNoCase(pPanelElement, TTraits::kElements[0]))
      return hr = RunControlCreator<SOrientedCreator<TTraits, false>>(pPanelElement, pSystemObject, ppPanel, pLoader);
    if (CKivUIXmlChildren::NameEqualsNoCase(pPanelElement, TTraits::kElements[1]))
      return hr = RunControlCreator<SOrientedCreator<TTraits, true>>(pPanelElement, pSystemObject, ppPanel, pLoader);
    KIV_THROW_EXCEPTION(KIV_E_UNSUPPORTED_ELEMENT, u"");
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace OrientedCreator

using OrientedCreator::RunOrientedCreator;

}  // namespace Kiv::UX::UI::Panel
