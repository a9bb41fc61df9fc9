// The panel inspector's property list and the editing of its rows.

#include <vector>

#include "diagnostics/KivMethod.h"
#include "testapp/inspector/EditPropertyDlg.h"
#include "testapp/inspector/EditStateDlg.h"
#include "testapp/inspector/PanelManagerDlg.h"
#include "testapp/inspector/PanelPropertyTable.h"

KIV_LOG_FILE(TestKivUI, "PanelManagerDlg");

using kiv::testapp::PanelPropertyEditor;
using kiv::testapp::PanelPropertyTable;

// Reads the values afresh through the table's functions, which serves a new selection as well as a
// finished edit. One row per table entry, in table order, is what lets EditProperty use a row
// number as a table index.
void CPanelManagerDlg::RebuildPropertyList() {
  m_listProperty.DeleteAllItems();
  if (!m_pSelectedPanel) return;
  const auto& table = PanelPropertyTable();
  for (size_t i = 0; i < table.size(); ++i) {
    int nRow = m_listProperty.InsertItem(m_listProperty.GetItemCount(), table[i].pszLabel);
    m_listProperty.SetItemText(nRow, 1, table[i].pfnValue(*m_pSelectedPanel, m_pSystemObject.get()));
  }
}

void CPanelManagerDlg::OnPropertyDblClk(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // A double click beside the rows gives iItem -1, which EditProperty turns away.
  EditProperty(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
}

void CPanelManagerDlg::EditProperty(int nRow) {
  KIV_TRACE(CPanelManagerDlg, EditProperty);
  // The list shows the table's rows in the table's order.
  const size_t nIndex = static_cast<size_t>(nRow);
  if (nRow < 0 || nIndex >= PanelPropertyTable().size() || !m_pSelectedPanel) return;
  switch (PanelPropertyTable()[nIndex].eEditor) {
    case PanelPropertyEditor::Flag: EditFlag(nIndex); break;
    case PanelPropertyEditor::State: EditState(); break;
    // A read-only row leaves at once; the other two kinds go on to the rebuild, even after a
    // cancel.
    case PanelPropertyEditor::None: return;
  }
  RebuildPropertyList();
}

void CPanelManagerDlg::EditFlag(size_t nIndex) {
  const auto& row = PanelPropertyTable()[nIndex];
  auto pPanel = m_pSelectedPanel;  // the edit dialog's loop may change the selection
  bool bValue = row.pfnGetFlag(*pPanel);
  CEditPropertyDlg dlg(this);
  // bValue changes only on OK, and the new value goes to the panel held since the dialog opened,
  // whatever is selected by then.
  if (dlg.DoModal(bValue) == IDOK) row.pfnSetFlag(*pPanel, bValue);
}

void CPanelManagerDlg::EditState() {
  // Held for the same reason as in EditFlag: the state must go to the panel the dialog was opened
  // for.
  auto pPanel = m_pSelectedPanel;
  std::vector<CStringA> vecStates;
  pPanel->GetDefinedState(&vecStates);
  // May be null, which is shown as an empty state. The text is copied into a CStringA before the
  // dialog's loop runs, so the pointer is not needed after that.
  const char* pcState = pPanel->GetState();
  CEditStateDlg dlg(this);
  if (dlg.DoModal(CStringA(pcState ? pcState : ""), vecStates) == IDOK) pPanel->SetState(dlg.m_sState);
}
