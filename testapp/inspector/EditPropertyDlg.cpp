/*
 * Edits one flag through a combo box of "true" and "false", copying the caller's value in before
 * the dialog runs and back out only after OK.
 */
#include "testapp/inspector/EditPropertyDlg.h"

#include "testapp/inspector/InspectorResources.h"

namespace {

constexpr const char16_t* kTrue = u"true";
constexpr const char16_t* kFalse = u"false";

}  // namespace

CEditPropertyDlg::CEditPropertyDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {
  kiv::testapp::RegisterInspectorResources();
}

INT_PTR CEditPropertyDlg::DoModal(bool& bValue) {
  m_bValue = bValue;
  INT_PTR nResult = CDialogEx::DoModal();
  if (nResult == IDOK) bValue = m_bValue;
  return nResult;
}

BOOL CEditPropertyDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_comboValue.Attach(::GetDlgItem(m_hWnd, IDC_COMBO_VALUE));
  int nTrue = m_comboValue.AddString(kTrue);
  int nFalse = m_comboValue.AddString(kFalse);
  // Selects by the indices AddString returned, so the order of the two entries does not matter.
  m_comboValue.SetCurSel(m_bValue ? nTrue : nFalse);
  m_nValueType = 0;
  ::SendMessageW(::GetDlgItem(m_hWnd, IDC_RADIO_BOOLEAN), BM_SETCHECK, BST_CHECKED, 0);
  return TRUE;
}

void CEditPropertyDlg::OnOK() {
  CStringW sChosen;
  int nSel = m_comboValue.GetCurSel();
  if (nSel >= 0) m_comboValue.GetLBText(nSel, sChosen);
  // Without a selection sChosen stays empty, which reads as false.
  m_bValue = sChosen == kTrue;
  EndDialog(IDOK);
}
