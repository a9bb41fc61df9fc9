/*
 * Each call packs its arguments into a message, often by way of a zeroed LVCOLUMNW or LVITEMW on
 * the stack, sends it to the attached window and casts the answer back. No row or column data is
 * kept here, so every query goes to the control and needs a window to be attached first.
 * Structures and strings are passed by pointer and are read or filled before SendMessage returns.
 * GetItemText is the one method that may send its message more than once.
 */
#pragma once
// CListCtrl: the list view's messages as members, for a list view that a
// dialog owns (bound to its window with Attach).

#include "platform/atl/Window.h"
#include "platform/controls/CommCtrl.h"
#include "platform/str/StringT.h"

class CListCtrl : public ATL::CWindow {
 public:
  CListCtrl() = default;
  explicit CListCtrl(HWND hWnd) : CWindow(hWnd) {}

  int InsertColumn(int nCol, LPCWSTR pszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1) {
    LVCOLUMNW col{};
    // The mask tells the control which fields to read. A negative width or sub-item leaves its
    // flag out, so -1 means "not given" and not a value of -1.
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = nFormat;
    col.pszText = const_cast<LPWSTR>(pszHeading);
    if (nWidth >= 0) {
      col.mask |= LVCF_WIDTH;
      col.cx = nWidth;
    }
    if (nSubItem >= 0) {
      col.mask |= LVCF_SUBITEM;
      col.iSubItem = nSubItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&col)));
  }
  int GetColumnWidth(int nCol) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
  }
  DWORD SetExtendedStyle(DWORD dwNewStyle) {
    // A wParam of 0 means no mask: all extended styles are replaced, and the previous ones come
    // back.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
  }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

  int InsertItem(int nItem, LPCWSTR pszItem) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(pszItem);
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }
  BOOL SetItemText(int nItem, int nSubItem, LPCWSTR pszText) {
    // The row travels in wParam, so iItem and mask stay zero.
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(pszText);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
  }
  // The whole text, however long: the buffer grows until the text fits.
  CStringW GetItemText(int nItem, int nSubItem) const {
    CStringW text;
    for (int cap = 256;; cap *= 2) {
      LVITEMW item{};
      item.iSubItem = nSubItem;
      item.pszText = text.GetBuffer(cap);
      item.cchTextMax = cap;
      int n =
          static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
      text.ReleaseBuffer(n);
      // A result of cap - 1 may be a cut text, so it is fetched again. A text of 255 units fills
      // the 256 buffer, and the pass with 512 returns it.
      if (n < cap - 1) return text;
    }
  }
  BOOL SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }
  DWORD_PTR GetItemData(int nItem) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed query and a stored 0 both give 0.
    return SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? static_cast<DWORD_PTR>(item.lParam) : 0;
  }
  BOOL SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    // Only the bits in nMask change. An nItem of -1 addresses every row.
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
  }
  UINT GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  // The next row after nItem (-1: from the first) with the LVNI_ flags, or -1.
  int GetNextItem(int nItem, int nFlags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nFlags)));
  }
  BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  BOOL EnsureVisible(int nItem, BOOL) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem)));
  }
  int HitTest(LVHITTESTINFO* pInfo) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
  }
};
