// The dialog functions that address a control by its id.

#include "platform/base/Errors.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dlg/DialogApi.h"

BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
  HWND h = GetDlgItem(hDlg, nIDDlgItem);
  return h ? SetWindowTextW(h, lpString) : FALSE;
}

// Without such a control the buffer becomes an empty string, so the caller can read it whatever
// the result.
UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax) {
  HWND h = GetDlgItem(hDlg, nIDDlgItem);
  if (!h) {
    if (lpString && cchMax > 0) lpString[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(h, lpString, cchMax));
}

LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(hDlg, nIDDlgItem);
  return h ? SendMessageW(h, Msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND h = GetDlgItem(hDlg, nIDButton);
  if (!h) return FALSE;
  SendMessageW(h, BM_SETCHECK, uCheck, 0);
  return TRUE;
}

// A missing control gives 0, the same answer as an unchecked button.
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  return static_cast<UINT>(SendDlgItemMessageW(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

// Goes through the ids by number, both ends included, and skips those without a control. With 10,
// 12 and 11, button 11 is checked and 10 and 12 are unchecked; a check id outside the range
// unchecks them all. FALSE means that no id in the range had a control.
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  BOOL bAny = FALSE;
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (HWND h = GetDlgItem(hDlg, id)) {
      SendMessageW(h, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
      bAny = TRUE;
    }
  return bAny;
}
