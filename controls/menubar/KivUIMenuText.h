#pragma once
// What the menu bar and its popups read of a menu item: its text by position,
// cut to a buffer's length, and the text's size in the font the captions
// are drawn with, so that no caption is clipped by its item.

#include "panel/IKivUIPanelSystemObject.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

// The item's text with its mnemonic ampersands; at most nMaxLength units.
CStringW GetMenuItemText(HMENU hMenu, int nPosition, int nMaxLength);

// A memory context with the menu items' font selected, for the lifetime of
// the object.
class CKivUIMenuTextMeasure {
 public:
  explicit CKivUIMenuTextMeasure(IKivUIPanelSystemObject* pSystemObject);
  ~CKivUIMenuTextMeasure();
  CKivUIMenuTextMeasure(const CKivUIMenuTextMeasure&) = delete;
  CKivUIMenuTextMeasure& operator=(const CKivUIMenuTextMeasure&) = delete;

  // The single-line extent of the text, prefixes taken as the caption draws them.
  SIZE Measure(const WCHAR* pcText) const;

 private:
  HDC m_hDC = nullptr;
  HGDIOBJ m_hOldFont = nullptr;
};

}  // namespace Kiv::UX::UI::Panel
