#pragma once
// The "Detail" and the focus image of the check box and radio button
// elements, read once for both: image-set children carry four frame-image
// names, "CheckButton" and "Label" children are button and label elements of
// their own that replace the control's check mark and caption. Children
// names are compared without letter case; the first matching row decides,
// other children are skipped.

#include <tinyxml.h>

#include <memory>

#include "controls/IKivUIButton.h"
#include "controls/IKivUILabel.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"

namespace Kiv::UX::UI::Panel {
namespace CheckMarkDetail {

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

// An image-set row: the child's name and the control's setter.
template <class I>
struct SImageRow {
  const char* psName;
  HRESULT (I::*pSetter)(const char*, const char*, const char*, const char*);
  const WCHAR* psFailed;
};

// A nested element read by a creator of its own, as the interface T.
template <class T>
std::shared_ptr<T> ReadNested(CKivUIBasicControlFactory::CreatePanelFunc pCreator, const WCHAR* psFailed,
                              TiXmlElement* pElement, IKivUIPanelSystemObject* pSystemObject,
                              IKivUIPanelLoader* pLoader, const WCHAR* psFunction) {
  KIV_REPORTS_AS(psFunction);
  std::shared_ptr<IKivUIPanel> pPanel;
  KIV_ASSERT_HR(pCreator(pElement, pSystemObject, &pPanel, pLoader), psFailed);
  auto pNested = std::dynamic_pointer_cast<T>(pPanel);
  KIV_ASSERT(pNested, E_UNEXPECTED, u"pPanel is null");
  return pNested;
}

template <class I, size_t N>
void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, I* pPanel,
                IKivUIPanelLoader* pLoader, const SImageRow<I> (&rows)[N], const WCHAR* psFunction) {
  KIV_REPORTS_AS(psFunction);
  TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
  if (!pDetail) return;
  for (TiXmlElement* pChild = pDetail->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement()) {
    bool bDone = false;
    for (const auto& row : rows) {
      if (bDone || !CKivUIXmlChildren::NameEqualsNoCase(pChild, row.psName)) continue;
      KIV_ASSERT_HR((pPanel->*row.pSetter)(AttributeOrEmpty(pChild, "normal"), AttributeOrEmpty(pChild, "hot"),
                                           AttributeOrEmpty(pChild, "down"), AttributeOrEmpty(pChild, "disable")),
                    row.psFailed);
      bDone = true;
    }
    if (bDone) continue;
    if (CKivUIXmlChildren::NameEqualsNoCase(pChild, "CheckButton")) {
      auto pButton =
          ReadNested<IKivUIButton>(&CKivUIBasicControlFactory::CreateButtonPanel,
                                   u"CreateButtonPanel() failed.[0x%08X]", pChild, pSystemObject, pLoader, psFunction);
      KIV_ASSERT_HR(pPanel->SetCheckButton(std::move(pButton)), u"pPanel->SetCheckButton() failed.[0x%08X]");
    } else if (CKivUIXmlChildren::NameEqualsNoCase(pChild, "Label")) {
      auto pLabel =
          ReadNested<IKivUILabel>(&CKivUIBasicControlFactory::CreateLabelPanel, u"CreateLabelPanel() failed.[0x%08X]",
                                  pChild, pSystemObject, pLoader, psFunction);
      KIV_ASSERT_HR(pPanel->SetLabel(std::move(pLabel)), u"pPanel->SetLabel() failed.[0x%08X]");
    }
  }
}

// The "Detail", then the "focus-image" attribute.
template <class I, size_t N>
void ReadCheckMark(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, I* pPanel,
                   IKivUIPanelLoader* pLoader, const SImageRow<I> (&rows)[N], const WCHAR* psFunction) {
  KIV_REPORTS_AS(psFunction);
  ReadDetail(pPanelElement, pSystemObject, pPanel, pLoader, rows, psFunction);
  if (const char* psValue = pPanelElement->Attribute("focus-image"))
    KIV_ASSERT_HR(pPanel->SetFocusImageName(psValue), u"pPanel->SetFocusImageName() failed.[0x%08X]");
}

}  // namespace CheckMarkDetail
}  // namespace Kiv::UX::UI::Panel
