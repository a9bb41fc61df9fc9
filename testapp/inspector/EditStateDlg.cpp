/*
 * Lets the user pick or type a panel state: DoModal stores the current state and the defined ones,
 * OnInitDialog fills the combo box from them, and OnOK puts the choice in m_sState, which a cancel
 * leaves as passed in.
 */
#include "testapp/inspector/EditStateDlg.h"

#include "testapp/inspector/InspectorResources.h"
#include "testapp/inspector/StateComboBox.h"

CEditStateDlg::CEditStateDlg(CWnd* pParent) : CDialogEx(IDD, pParent) { kiv::testapp::RegisterInspectorResources(); }

INT_PTR CEditStateDlg::DoModal(const CStringA& sState, const std::vector<CStringA>& vecStates) {
  m_sState = sState;
  m_vecStates = vecStates;
  return CDialogEx::DoModal();
}

BOOL CEditStateDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_comboState.Attach(::GetDlgItem(m_hWnd, IDC_COMBO_STATE));
  kiv::testapp::FillStateComboBox(m_comboState, m_vecStates, m_sState);
  return TRUE;
}

void CEditStateDlg::OnOK() {
  m_sState = kiv::testapp::StateComboBoxText(m_comboState);
  EndDialog(IDOK);
}
