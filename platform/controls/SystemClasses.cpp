// The native controls' window classes, registered when a window of one is
// first created (or by InitCommonControlsEx). A control adds its class with
// one row of the table.

#include <iterator>

#include "platform/controls/Button.h"
#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Static.h"
#include "platform/controls/ToolTip.h"
#include "platform/controls/TreeView.h"
#include "platform/win/WindowClass.h"

namespace kiv::platform::win {
namespace {

struct SystemClass {
  const char16_t* pszName;
  bool (*pfnRegister)();
};

const SystemClass kSystemClasses[] = {
    {u"tooltips_class32", controls::RegisterToolTipClass},
    {u"Edit", controls::RegisterEditClass},
    {u"Static", controls::RegisterStaticClass},
    {u"Button", controls::RegisterButtonClass},
    {u"ListBox", controls::RegisterListBoxClass},
    {u"SysListView32", controls::RegisterListViewClass},
    {u"SysTreeView32", controls::RegisterTreeViewClass},
    {u"ComboBox", controls::RegisterComboBoxClass},
};

}  // namespace

bool RegisterSystemClass(std::u16string_view sName) {
  for (const SystemClass& c : kSystemClasses)
    if (EqualNoCase(sName, c.pszName)) return c.pfnRegister();
  return false;
}

}  // namespace kiv::platform::win
