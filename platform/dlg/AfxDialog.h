#pragma once
// CDialog and CDialogEx: a dialog from a template resource, run modally
// (DoModal, a nested loop) or created modeless (Create). OnInitDialog, OnOK
// and OnCancel are the overridable steps; OK and Cancel end the dialog
// (a modeless one is hidden); everything else goes through the class's
// message map, and what it leaves to the dialog manager's default handling.

#include "platform/dlg/AfxWnd.h"
#include "platform/dlg/DialogApi.h"

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }

 protected:
  LRESULT DefaultMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam);
};

class CDialogEx : public CDialog {
 public:
  using CDialog::CDialog;
};
