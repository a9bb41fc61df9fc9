// The native controls' window classes, registered when a window of one is
// first created (or by InitCommonControlsEx).

#include "platform/controls/ToolTip.h"
#include "platform/win/WindowClass.h"

namespace kiv::platform::win {

bool RegisterSystemClass(std::u16string_view sName) {
  if (EqualNoCase(sName, u"tooltips_class32")) return controls::RegisterToolTipClass();
  return false;
}

}  // namespace kiv::platform::win
