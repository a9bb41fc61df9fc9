#pragma once
// CEditPropertyDlg: the modal dialog that chooses a new value for one flag
// of a panel, "true" or "false".

#include "platform/Dlg.h"
#include "platform/controls/ComboBox.h"
#include "testapp/inspector/InspectorResource.h"

class CEditPropertyDlg : public CDialogEx {
 public:
  enum { IDD = IDD_EDIT_PROPERTY };

  explicit CEditPropertyDlg(CWnd* pParent = nullptr);

  using CDialogEx::DoModal;
  // Runs with the flag's value; after IDOK, bValue holds the chosen one.
  INT_PTR DoModal(bool& bValue);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CComboBox m_comboValue;
  bool m_bValue = false;
  int m_nValueType = 0;  // 0: "boolean" chosen
};
