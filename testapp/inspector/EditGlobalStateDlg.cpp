/*
 * Shows a global state's name read-only beside a combo box of its values, and hands the choice
 * back in m_sState. DoModal stores its arguments first, because OnInitDialog reads them from the
 * members while the base class's DoModal runs.
 */
#include "testapp/inspector/EditGlobalStateDlg.h"

#include "testapp/inspector/InspectorResources.h"
#include "testapp/inspector/InspectorText.h"
#include "testapp/inspector/StateComboBox.h"

using kiv::testapp::ToWide;

CEditGlobalStateDlg::CEditGlobalStateDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {
  kiv::testapp::RegisterInspectorResources();
}

INT_PTR CEditGlobalStateDlg::DoModal(const CStringA& sName, const CStringA& sState,
                                     const std::vector<CStringA>& vecStates) {
  m_sName = sName;
  m_sState = sState;
  m_vecStates = vecStates;
  return CDialogEx::DoModal();
}

BOOL CEditGlobalStateDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_editName.Detach();
  m_editName.Attach(::GetDlgItem(m_hWnd, IDC_EDIT_NAME));
  m_comboState.Attach(::GetDlgItem(m_hWnd, IDC_COMBO_STATE));
  m_editName.SetWindowText(ToWide(m_sName));
  kiv::testapp::FillStateComboBox(m_comboState, m_vecStates, m_sState);
  return TRUE;
}

void CEditGlobalStateDlg::OnOK() {
  // Only OK writes m_sState here, so after a cancel it still holds the state passed in.
  m_sState = kiv::testapp::StateComboBoxText(m_comboState);
  EndDialog(IDOK);
}
