/*
 * Turns member calls into messages sent to the window whose handle the object holds. Indexes,
 * counts and status results pass through one private helper that narrows them to int, so CB_ERR
 * reaches the caller as -1. The class adds no fields of its own: items, selection and text live in
 * the window, so the handle must be attached before the first call. The two CStringW overloads ask
 * for a length first and then let the window write straight into the string's buffer.
 */
#pragma once
// CComboBox: the combo box's messages as members, for a combo box that a
// dialog owns (bound to its window with Attach).

#include "platform/atl/Window.h"
#include "platform/controls/CommCtrl.h"
#include "platform/str/StringT.h"

class CComboBox : public ATL::CWindow {
 public:
  CComboBox() = default;
  explicit CComboBox(HWND hWnd) : CWindow(hWnd) {}

  int AddString(LPCWSTR pszString) { return Int(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszString)); }
  // Places the item at nIndex (-1: at the end) and, unlike AddString, does not sort it in even
  // with CBS_SORT.
  int InsertString(int nIndex, LPCWSTR pszString) {
    return Int(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszString));
  }
  // Returns the number of items left, not an index.
  int DeleteString(UINT nIndex) { return Int(CB_DELETESTRING, nIndex, 0); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return Int(CB_GETCOUNT, 0, 0); }
  int GetCurSel() const { return Int(CB_GETCURSEL, 0, 0); }
  // Passing -1 clears the selection and still returns CB_ERR, so a negative result is not always a
  // failure.
  int SetCurSel(int nSelect) { return Int(CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0); }
  // The first item after nStartAfter (-1: from the top) that begins with the
  // text, case-insensitive; selects it.
  int SelectString(int nStartAfter, LPCWSTR pszString) {
    return Int(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(pszString));
  }
  int FindString(int nStartAfter, LPCWSTR pszString) const {
    return Int(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(pszString));
  }
  // The item whose whole text is the text, case-insensitive.
  int FindStringExact(int nIndexStart, LPCWSTR pszFind) const {
    return Int(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(pszFind));
  }
  int GetLBTextLen(int nIndex) const { return Int(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0); }
  // The message carries no buffer size: pszText must hold GetLBTextLen(nIndex) + 1 characters.
  int GetLBText(int nIndex, LPWSTR pszText) const {
    return Int(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszText));
  }
  void GetLBText(int nIndex, CStringW& rString) const {
    int n = GetLBTextLen(nIndex);
    if (n < 0) {
      rString.Empty();
      return;
    }
    GetLBText(nIndex, rString.GetBuffer(n + 1));
    rString.ReleaseBuffer(n);
  }
  // Stored data of -1 cannot be told from CB_ERR.
  DWORD_PTR GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
  }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return Int(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData));
  }
  void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  BOOL LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
  BOOL SetEditSel(int nStartChar, int nEndChar) {
    // Both positions are cut to 16 bits; 0 and -1 travel as 0 and 0xFFFF, which means the whole
    // text.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
  }

  using CWindow::GetWindowText;
  // The edit field's text (a drop-down list: the selected item's).
  void GetWindowText(CStringW& rString) const {
    int n = GetWindowTextLength();
    GetWindowText(rString.GetBuffer(n + 1), n + 1);
    rString.ReleaseBuffer(n);
  }

 private:
  int Int(UINT msg, WPARAM wParam, LPARAM lParam) const { return static_cast<int>(SendMessage(msg, wParam, lParam)); }
};
