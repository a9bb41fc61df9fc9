#pragma once
// The menu bar control: a row of root items built from a window's menu, with
// popups for the submenus. The window frame hands it the window's menu when a
// panel named "main.manu" is one of these.

#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIMenuBar : public IKivUIPanel {
 public:
  // Builds one root item per top-level entry of hMenu; the menu stays the
  // caller's.
  virtual HRESULT SetMenu(HMENU hMenu) = 0;
  virtual HRESULT SetMenuItemImage(const char* psNormal, const char* psHot, const char* psDown,
                                   const char* psDisable) = 0;
  virtual HRESULT SetTextColorName(const char* psColorName) = 0;
  virtual const char* GetTextColorName() = 0;

 protected:
  ~IKivUIMenuBar() = default;
};

}  // namespace Kiv::UX::UI::Panel
