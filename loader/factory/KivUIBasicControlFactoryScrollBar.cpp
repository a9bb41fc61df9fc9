// CKivUIBasicControlFactory: the creator of the "HScrollBarPanel" and
// "VScrollBarPanel" elements; the element's name chooses the orientation.
#include <tinyxml.h>

#include <cstdlib>
#include <memory>

#include "controls/IKivUIScrollBar.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIUnsignedAttribute.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUICheckMarkDetail.h"
#include "loader/factory/KivUIOrientedCreator.h"

// Reads a scroll bar element into a horizontal or vertical scroll bar panel. One traits type holds
// the names and messages of both orientations, and RunOrientedCreator is instantiated with it.
// ReadDetail adds the move scale and the buttons the bar is made of, each built by the button
// creator and then handed to the bar. A failing step throws out of ReadDetail, so parts set before
// it stay on the panel and later ones are not read.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr const WCHAR* kCreateScrollBarPanel = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateScrollBarPanel";

// Ties a child of "Detail" to the setter that takes its button and to the message for when that
// setter fails.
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

struct SScrollBarTraits {
  using Interface = IKivUIScrollBar;
  static constexpr const WCHAR* kFunction = kCreateScrollBarPanel;
  // This array, kClassNames and kCreateFailed are paired by index: 0 is horizontal, 1 is vertical.
  // An entry moved in one must move in the others.
  static constexpr const char* kElements[2] = {"HScrollBarPanel", "VScrollBarPanel"};
  static constexpr const char* kClassNames[2] = {"CKivUIScrollBarH", "CKivUIScrollBarV"};
  static constexpr const WCHAR* kCreateFailed[2] = {
      u"pSystemObject->CreatePanel( \"CKivUIScrollBarH\", \"%hs\" ) failed.[0x%08X]",
      u"pSystemObject->CreatePanel( \"CKivUIScrollBarV\", \"%hs\" ) failed.[0x%08X]"};
  static constexpr OrientedCreator::SRangeAttributes kRange = {"scroll-min", "scroll-max", "scroll-page-size"};

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUIScrollBar* pPanel,
                         IKivUIPanelLoader* pLoader) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kCreateScrollBarPanel);
    UINT nMoveScale = 0;
    // The setter runs only when Read reports a value, so the initial 0 never replaces the panel's
    // own move scale.
    if (CKivUIUnsignedAttribute::Read(pPanelElement, "scroll-move-scale", &nMoveScale, kivFunction_))
      KIV_ASSERT_HR(pPanel->SetMoveScale(nMoveScale), u"pPanel->SetMoveScale() failed.[0x%08X]");
    TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
    if (!pDetail) return;
    // Children are taken in document order, and a part named twice calls its setter twice.
    for (TiXmlElement* pChild = pDetail->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement()) {
      for (const auto& row : kPartRows) {
        if (!CKivUIXmlChildren::NameEqualsNoCase(pChild, row.psName)) continue;
        // The button creator is called directly because "Button1", "Button2" and "DragBar" are not
        // element names in the table of built-in controls. ReadNested throws if the result is no
        // IKivUIButton, so the setter is never given a null.
        auto pButton = CheckMarkDetail::ReadNested<IKivUIButton>(&CKivUIBasicControlFactory::CreateButtonPanel,
                                                                 u"CreateButtonPanel() failed.[0x%08X]", pChild,
                                                                 pSystemObject, pLoader, kCreateScrollBarPanel);
        KIV_ASSERT_HR((pPanel->*row.pSetter)(std::move(pButton)), row.psFailed);
        break;
      }
    }
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateScrollBarPanel(TiXmlElement* pPanelElement,
                                                        IKivUIPanelSystemObject* pSystemObject,
                                                        std::shared_ptr<IKivUIPanel>* ppPanel,
                                                        IKivUIPanelLoader* pLoader) {
  return RunOrientedCreator<SScrollBarTraits>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
