#pragma once
// What the readers of "LayoutPanel", "StackPanel" and "SplitterPanel" share:
// the attributes of a "LayoutItem" element, the panel it wraps, and how a
// stack or splitter takes its items.

#include <tinyxml.h>

#include <functional>
#include <memory>
#include <utility>

#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

struct CKivUILayoutItemReader {
  // "type" of an item of a "LayoutPanel": anchor keywords split at runs of
  // spaces, compared without regard to case; unknown words add nothing.
  static DWORD ReadAnchorType(const TiXmlElement* pItemElement);
  // "type" of an item of a "StackPanel" or "SplitterPanel": "relative" 0, "fixed" 1, else 0.
  static UINT ReadPanelType(const TiXmlElement* pItemElement);
  // "margin": "{left,top,right,bottom}"; absent or malformed gives all 0.
  static RECT ReadMargin(const TiXmlElement* pItemElement);
  // The panel of the item's first child element, created through the
  // loader; throws after a record when there is none or it fails.
  static std::shared_ptr<IKivUIPanel> CreateItemPanel(TiXmlElement* pItemElement,
                                                      IKivUIPanelSystemObject* pSystemObject,
                                                      IKivUIPanelLoader* pLoader, const WCHAR* pszCreateFailed,
                                                      const WCHAR* pszFunction);

  // How a "StackPanel" or "SplitterPanel" takes an item's panel.
  using AddItemFunc = std::function<HRESULT(std::shared_ptr<IKivUIPanel>, const RECT*, UINT)>;
  template <class I>
  static AddItemFunc AddTo(I* pPanel) {
    return [pPanel](std::shared_ptr<IKivUIPanel> pChild, const RECT* prcMargin, UINT ePanelType) {
      return pPanel->Add(std::move(pChild), prcMargin, ePanelType);
    };
  }
  // The panel of every child named exactly "LayoutItem", in order, with its
  // margin and type; other children are skipped. Throws after a record.
  static void AddMarginItems(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                             IKivUIPanelLoader* pLoader, const AddItemFunc& add, const WCHAR* pszFunction);
};

}  // namespace Kiv::UX::UI::Panel
