// CKivUILayoutItemReader: the attributes and the panel of a "LayoutItem".
#include "loader/factory/KivUILayoutItemReader.h"

#include <cstring>
#include <sstream>
#include <string>

#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "platform/str/CrtCompare.h"

// Turns "LayoutItem" elements into values and panels for the layout controls. The small readers
// map attribute text to anchor bits, a panel type or a margin, and fall back to a default instead
// of failing. CreateItemPanel and AddMarginItems throw instead, so one bad item stops the filling
// of its panel. AddMarginItems ties these together and passes each result to the caller's add
// function.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

struct SAnchorKeyword {
  const char* psName;
  DWORD dwBit;
};

// In the order the words are compared.
constexpr SAnchorKeyword kAnchorKeywords[] = {
    {"left", Layout::ANCHOR_TYPE_LEFT},       {"right", Layout::ANCHOR_TYPE_RIGHT},
    {"top", Layout::ANCHOR_TYPE_TOP},         {"bottom", Layout::ANCHOR_TYPE_BOTTOM},
    {"vcenter", Layout::ANCHOR_TYPE_VCENTER}, {"hcenter", Layout::ANCHOR_TYPE_HCENTER},
};

// Gives 0 for an unknown word, which changes nothing when the caller ORs it in.
DWORD AnchorBitOf(const std::string& sWord) {
  for (const auto& keyword : kAnchorKeywords)
    if (_stricmp(sWord.c_str(), keyword.psName) == 0) return keyword.dwBit;
  return 0;
}

}  // namespace

DWORD CKivUILayoutItemReader::ReadAnchorType(const TiXmlElement* pItemElement) {
  const char* psType = pItemElement->Attribute("type");
  if (!psType) return 0;
  DWORD dwAnchorType = 0;
  std::istringstream words{std::string(psType)};
  // Two spaces in a row yield an empty word, which is skipped: "LEFT  top" gives the left and top
  // bits. Only a space separates, so "left,top" is one unknown word and adds nothing.
  for (std::string sWord; std::getline(words, sWord, ' ');)
    if (!sWord.empty()) dwAnchorType |= AnchorBitOf(sWord);
  return dwAnchorType;
}

UINT CKivUILayoutItemReader::ReadPanelType(const TiXmlElement* pItemElement) {
  const char* psType = pItemElement->Attribute("type");
  // The null test must come first, as _stricmp needs a valid text. "Fixed" matches too; a missing
  // or misspelt type ends up relative.
  if (psType && _stricmp(psType, "fixed") == 0) return Layout::PANEL_TYPE_FIXED;
  return Layout::PANEL_TYPE_RELATIVE;
}

RECT CKivUILayoutItemReader::ReadMargin(const TiXmlElement* pItemElement) {
  // Attribute gives null when there is no margin, so the helper has to go on accepting null.
  return CKivUIPanelLoadHelper::ConvertRectTextToValue(pItemElement->Attribute("margin"));
}

std::shared_ptr<IKivUIPanel> CKivUILayoutItemReader::CreateItemPanel(TiXmlElement* pItemElement,
                                                                     IKivUIPanelSystemObject* pSystemObject,
                                                                     IKivUIPanelLoader* pLoader,
                                                                     const WCHAR* pszCreateFailed,
                                                                     const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  // Only the first child element counts; text and comments before it are passed over, and further
  // elements in the item are ignored.
  TiXmlElement* pItemPanelElement = pItemElement->FirstChildElement();
  KIV_ASSERT(pItemPanelElement, E_UNEXPECTED, u"pItemPanelElement is null.");
  // Must start out null, because the creators take a non-null panel as one to configure rather
  // than create.
  std::shared_ptr<IKivUIPanel> pPanel;
  KIV_ASSERT_HR(pLoader->CreatePanelFromXml(pItemPanelElement, pSystemObject, &pPanel), pszCreateFailed);
  // Catches a loader that reports success but hands out no panel.
  KIV_ASSERT(pPanel, E_UNEXPECTED, u"pPanel is null.");
  return pPanel;
}

void CKivUILayoutItemReader::AddMarginItems(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                            IKivUIPanelLoader* pLoader, const AddItemFunc& add,
                                            const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  for (TiXmlElement* pItem = pPanelElement->FirstChildElement(); pItem; pItem = pItem->NextSiblingElement()) {
    // This comparison is case-sensitive, so a "layoutitem" child is skipped without an error.
    if (std::strcmp(pItem->Value(), "LayoutItem") != 0) continue;
    const auto pChild = CreateItemPanel(pItem, pSystemObject, pLoader,
                                        u"pDefaultLoader->CreatePanelFromXml() failed.[0x%08X]", pszFunction);
    const RECT rcMargin = ReadMargin(pItem);
    // The margin is a local of this pass, so its pointer is valid only during the call. If add
    // fails, the items added earlier remain in the panel.
    KIV_ASSERT_HR(add(pChild, &rcMargin, ReadPanelType(pItem)), u"pPanel->Add() failed.[0x%08X]");
  }
}

}  // namespace Kiv::UX::UI::Panel
