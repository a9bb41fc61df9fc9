// The native controls' window classes, registered when a window of one is
// first created (or by InitCommonControlsEx).

#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ListView.h"
#include "platform/controls/ToolTip.h"
#include "platform/controls/TreeView.h"
#include "platform/win/WindowClass.h"

namespace kiv::platform::win {

bool RegisterSystemClass(std::u16string_view sName) {
  if (EqualNoCase(sName, u"tooltips_class32")) return controls::RegisterToolTipClass();
  if (EqualNoCase(sName, u"SysListView32")) return controls::RegisterListViewClass();
  if (EqualNoCase(sName, u"SysTreeView32")) return controls::RegisterTreeViewClass();
  if (EqualNoCase(sName, u"ComboBox")) return controls::RegisterComboBoxClass();
  return false;
}

}  // namespace kiv::platform::win
