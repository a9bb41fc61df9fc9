#pragma once
// Offered by a panel class that has a tooltip; the window frame finds it on
// a hovered panel by a run-time cast.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelToolTipDisplayvable {
 public:
  // The text; the frame copies it at once, so it only has to stay valid
  // during the call.
  virtual const WCHAR* GetToolTipText() = 0;

 protected:
  ~IKivUIPanelToolTipDisplayvable() = default;
};

}  // namespace Kiv::UX::UI::Panel
