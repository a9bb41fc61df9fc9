#pragma once
// CEditGlobalStateDlg: the modal dialog that chooses a new value for one
// global state, from its defined values or typed by hand.

#include <vector>

#include "platform/Dlg.h"
#include "platform/controls/ComboBox.h"
#include "testapp/inspector/InspectorResource.h"

class CEditGlobalStateDlg : public CDialogEx {
 public:
  enum { IDD = IDD_EDIT_GLOBAL_STATE };

  explicit CEditGlobalStateDlg(CWnd* pParent = nullptr);

  using CDialogEx::DoModal;
  // After IDOK, m_sState holds the chosen value.
  INT_PTR DoModal(const CStringA& sName, const CStringA& sState, const std::vector<CStringA>& vecStates);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CEdit m_editName;
  CComboBox m_comboState;
  CStringA m_sName;
  CStringA m_sState;
  std::vector<CStringA> m_vecStates;
};
