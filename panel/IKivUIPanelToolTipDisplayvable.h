#pragma once
// What a panel with a tooltip offers the window frame: the text to show while
// the cursor rests on it. The frame finds it on a hovered panel by a run-time
// cast and copies the text at once, so it only has to live during the call.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelToolTipDisplayvable {
 public:
  // Null is taken as an empty text.
  virtual const WCHAR* GetToolTipText() = 0;

 protected:
  ~IKivUIPanelToolTipDisplayvable() = default;
};

}  // namespace Kiv::UX::UI::Panel
