#pragma once
// The panel inspector's property rows: each row's label, its value text for
// a panel and, for some, how it is edited.

#include <vector>

#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "platform/Str.h"

namespace kiv::testapp {

enum class PanelPropertyEditor { None, Flag, State };

struct SPanelProperty {
  const char16_t* pszLabel;
  CStringW (*pfnValue)(Kiv::UX::UI::Panel::IKivUIPanel& panel,
                       Kiv::UX::UI::Panel::IKivUIPanelSystemObject* pSystemObject);
  PanelPropertyEditor eEditor = PanelPropertyEditor::None;
  // The flag's own value and its setter, for the flag editor.
  bool (*pfnGetFlag)(Kiv::UX::UI::Panel::IKivUIPanel& panel) = nullptr;
  HRESULT (*pfnSetFlag)(Kiv::UX::UI::Panel::IKivUIPanel& panel, bool bValue) = nullptr;
};

const std::vector<SPanelProperty>& PanelPropertyTable();

}  // namespace kiv::testapp
