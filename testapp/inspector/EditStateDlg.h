#pragma once
// CEditStateDlg: the modal dialog that chooses a panel's state, from its
// defined states or typed by hand.

#include <vector>

#include "platform/Dlg.h"
#include "platform/controls/ComboBox.h"
#include "testapp/inspector/InspectorResource.h"

class CEditStateDlg : public CDialogEx {
 public:
  enum { IDD = IDD_EDIT_STATE };

  explicit CEditStateDlg(CWnd* pParent = nullptr);

  using CDialogEx::DoModal;
  // After IDOK, m_sState holds the chosen state.
  INT_PTR DoModal(const CStringA& sState, const std::vector<CStringA>& vecStates);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CComboBox m_comboState;
  CStringA m_sState;
  std::vector<CStringA> m_vecStates;
};
