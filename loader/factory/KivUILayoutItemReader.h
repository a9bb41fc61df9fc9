#pragma once
// What the readers of "LayoutPanel", "StackPanel" and "SplitterPanel" share:
// the attributes of a "LayoutItem" element and the panel it wraps.

#include <tinyxml.h>

#include <memory>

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
};

}  // namespace Kiv::UX::UI::Panel
