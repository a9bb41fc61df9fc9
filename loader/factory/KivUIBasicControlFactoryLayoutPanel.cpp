// CKivUIBasicControlFactory: the reader of the "LayoutPanel" element. Its
// "LayoutItem" children are placed by anchors; any other child element
// becomes an ordinary child at its own rectangle.
#include <tinyxml.h>

#include "controls/IKivUILayoutContainerPanel.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "loader/factory/KivUILayoutItemReader.h"
#include "platform/str/CrtCompare.h"

// Fills a layout container from the children of its XML element. SLayoutPanelCreator is given to
// RunControlCreator, and its ReadDetail walks the child elements inside a CKivUILayoutFillBatch,
// sending each one to ReadItem or ReadPlainChild by its tag. The two differ in strictness: a
// layout item that cannot be created or added fails the whole container, while a plain child that
// cannot be created is passed over and the walk goes on.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

struct SLayoutPanelCreator {
  using Interface = IKivUILayoutContainerPanel;
  static constexpr const WCHAR* kFunction =
      u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateLayoutContainerPanel";
  static constexpr const char* kClassName = "CKivUILayoutContainerPanel";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUILayoutContainerPanel\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  // Null because the children are read in ReadDetail, where layout items need their anchors, and
  // not by a general child step.
  static constexpr const WCHAR* kChildPanelsFailed = nullptr;

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                         IKivUILayoutContainerPanel* pLayoutPanel, IKivUIPanelLoader* pLoader) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    KIV_ASSERT_HR(pLayoutPanel->SetHasOffscreenImage(false), u"pLayoutPanel->SetHasOffscreenImage() failed.[0x%08X]");
    // Opened before the first child is added and ended after the last, so that all additions fall
    // within one batch.
    CKivUILayoutFillBatch batch(pLayoutPanel);
    // TinyXML visits elements only, so comments and text between the children are skipped.
    // Children are added in document order.
    for (TiXmlElement* pChild = pPanelElement->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement()) {
      // Letter case is ignored, so "layoutitem" is placed by anchors too and does not become a
      // plain child.
      if (_stricmp(pChild->Value(), "LayoutItem") == 0)
        ReadItem(pChild, pSystemObject, pLayoutPanel, pLoader, kivFunction_);
      else
        ReadPlainChild(pChild, pSystemObject, pLayoutPanel, pLoader);
    }
    // Ended by hand so that the result can be checked. A layout item that fails leaves the loop
    // earlier and does not reach this line.
    KIV_ASSERT_HR(batch.End(), u"pLayoutPanel->EndUpdate() failed.[0x%08X]");
  }

  static void ReadItem(TiXmlElement* pItem, IKivUIPanelSystemObject* pSystemObject,
                       IKivUILayoutContainerPanel* pLayoutPanel, IKivUIPanelLoader* pLoader, const WCHAR* pszFunction) {
    KIV_REPORTS_AS(pszFunction);
    const auto pChild = CKivUILayoutItemReader::CreateItemPanel(
        pItem, pSystemObject, pLoader, u"pLoader->CreatePanelFromXml() failed.[0x%08X]", pszFunction);
    // The anchors come from the item element itself, not from the panel created out of it.
    KIV_ASSERT_HR(pLayoutPanel->Add(pChild, CKivUILayoutItemReader::ReadAnchorType(pItem)),
                  u"pLayoutPanel->Add() failed.[0x%08X]");
  }

  // Skipped without a record when it cannot be created.
  static void ReadPlainChild(TiXmlElement* pChild, IKivUIPanelSystemObject* pSystemObject,
                             IKivUILayoutContainerPanel* pLayoutPanel, IKivUIPanelLoader* pLoader) {
    std::shared_ptr<IKivUIPanel> pPanel;
    // Both tests are needed: a success code with a null panel must not reach Add.
    if (SUCCEEDED(pLoader->CreatePanelFromXml(pChild, pSystemObject, &pPanel)) && pPanel) pLayoutPanel->Add(pPanel);
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateLayoutContainerPanel(TiXmlElement* pPanelElement,
                                                              IKivUIPanelSystemObject* pSystemObject,
                                                              std::shared_ptr<IKivUIPanel>* ppPanel,
                                                              IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SLayoutPanelCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
