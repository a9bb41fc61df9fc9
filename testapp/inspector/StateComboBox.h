#pragma once
// What the two state edit dialogs share: a combo box offering the values,
// with the current one chosen or, when it is none of them, typed in.

#include <vector>

#include "platform/Str.h"
#include "platform/controls/ComboBox.h"

namespace kiv::testapp {

// Adds the values and shows the current one. The value is matched exactly:
// the combo box's own search ignores case, and would pass off another value
// as the current one.
void FillStateComboBox(CComboBox& combo, const std::vector<CStringA>& values, const CStringA& sCurrent);

// The combo box's text: a listed value or whatever was typed.
CStringA StateComboBoxText(const CComboBox& combo);

}  // namespace kiv::testapp
