/*
 * Fills an editable combo box with state values, selects the current one and reads the final text
 * back, converting between narrow and wide strings on the way.
 */
#include "testapp/inspector/StateComboBox.h"

#include "testapp/inspector/InspectorText.h"

namespace kiv::testapp {

void FillStateComboBox(CComboBox& combo, const std::vector<CStringA>& values, const CStringA& sCurrent) {
  for (const CStringA& sValue : values) combo.AddString(ToWide(sValue));
  const CStringW sWanted = ToWide(sCurrent);
  for (int i = 0; i < combo.GetCount(); ++i) {
    CStringW sItem;
    combo.GetLBText(i, sItem);
    if (sItem == sWanted) {
      combo.SetCurSel(i);
      return;
    }
  }
  // Reached when no item matched, an empty list included.
  combo.SetWindowText(sWanted);
}

CStringA StateComboBoxText(const CComboBox& combo) {
  CStringW sText;
  combo.GetWindowText(sText);
  return ToNarrow(sText);
}

}  // namespace kiv::testapp
