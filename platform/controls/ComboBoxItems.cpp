// The combo box's items: adding (in order or sorted), finding by prefix or
// exact text (case-insensitive), selection, texts and item data.

#include <algorithm>

#include "platform/controls/ComboBoxState.h"
#include "platform/str/CrtCompare.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// A null pointer gives an empty text, so adding null adds an empty item.
std::u16string ParamText(LPARAM lParam) {
  auto psz = reinterpret_cast<LPCWSTR>(lParam);
  return psz ? std::u16string(psz) : std::u16string();
}

// WPARAM is unsigned: an index of -1 becomes a huge number and fails this one test too.
bool Valid(const ComboBoxState& st, WPARAM i) { return static_cast<size_t>(i) < st.items.size(); }

bool StartsWithNoCase(const std::u16string& s, const std::u16string& prefix) {
  // An empty prefix matches every item.
  return s.size() >= prefix.size() && _wcsnicmp(s.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Searches after the start (-1: from the top), wrapping round once.
LRESULT Find(const ComboBoxState& st, WPARAM wParam, LPARAM lParam, bool bExact) {
  if (!lParam || st.items.empty()) return CB_ERR;
  std::u16string text = ParamText(lParam);
  int n = static_cast<int>(st.items.size());
  int start = static_cast<int>(static_cast<INT_PTR>(wParam));
  // An out-of-range start means a search from the top, not an error.
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    // The start item itself is tried last: with three items and start 1 the order is 2, 0, 1; with
    // start -1 it is 0, 1, 2.
    int i = (start + k) % n;
    const std::u16string& s = st.items[static_cast<size_t>(i)].sText;
    if (bExact ? _wcsicmp(s.c_str(), text.c_str()) == 0 : StartsWithNoCase(s, text)) return i;
  }
  return CB_ERR;
}

LRESULT Insert(HWND hwnd, ComboBoxState& st, size_t nAt, std::u16string sText) {
  nAt = std::min(nAt, st.items.size());
  st.items.insert(st.items.begin() + static_cast<ptrdiff_t>(nAt), ComboBoxItem{std::move(sText), 0});
  // Keeps the same item selected when one goes in at or before it: selection 2 becomes 3 after an
  // insert at 1. No selection (-1) stays, as nAt is never negative.
  if (st.nSel >= static_cast<int>(nAt)) ++st.nSel;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (st.hPopup) InvalidateRect(st.hPopup, nullptr, TRUE);
  return static_cast<LRESULT>(nAt);
}

LRESULT Add(HWND hwnd, ComboBoxState& st, LPARAM lParam) {
  std::u16string text = ParamText(lParam);
  size_t at = st.items.size();
  if (GetWindowLongW(hwnd, GWL_STYLE) & CBS_SORT) {
    // upper_bound puts the new item behind those that compare equal, so they keep the order they
    // were added in. The search is only right while the items are already sorted, which
    // CB_INSERTSTRING does not ensure.
    auto it = std::upper_bound(st.items.begin(), st.items.end(), text, [](const std::u16string& t, const auto& item) {
      return _wcsicmp(t.c_str(), item.sText.c_str()) < 0;
    });
    at = static_cast<size_t>(it - st.items.begin());
  }
  return Insert(hwnd, st, at, std::move(text));
}

LRESULT Delete(HWND hwnd, ComboBoxState& st, WPARAM i) {
  if (!Valid(st, i)) return CB_ERR;
  st.items.erase(st.items.begin() + static_cast<ptrdiff_t>(i));
  // The selection follows its item: with 3 selected, deleting 1 makes it 2, and deleting 3 itself
  // makes it -1. Without this nSel could point past the end, and ComboBoxFieldText indexes with it
  // unchecked.
  if (st.nSel == static_cast<int>(i))
    st.nSel = -1;
  else if (st.nSel > static_cast<int>(i))
    --st.nSel;
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(st.items.size());
}

LRESULT GetText(const ComboBoxState& st, WPARAM i, LPARAM lParam) {
  if (!Valid(st, i) || !lParam) return CB_ERR;
  const std::u16string& s = st.items[i].sText;
  auto* buf = reinterpret_cast<LPWSTR>(lParam);
  std::copy(s.begin(), s.end(), buf);  // the caller sized the buffer by CB_GETLBTEXTLEN
  buf[s.size()] = 0;
  return static_cast<LRESULT>(s.size());
}

LRESULT SetCurSel(HWND hwnd, ComboBoxState& st, WPARAM i) {
  int index = static_cast<int>(static_cast<INT_PTR>(i));
  bool valid = index >= 0 && index < static_cast<int>(st.items.size());
  // Any invalid index clears the selection, and the edit text with it. No CBN_SELCHANGE is sent,
  // since that notice is for the user's choices.
  ComboBoxSetSel(st, valid ? index : -1);
  InvalidateRect(hwnd, nullptr, TRUE);
  return valid ? index : CB_ERR;
}

}  // namespace

// The type is a number in the low two bits, not a flag: CBS_DROPDOWNLIST (3) contains the bits of
// CBS_SIMPLE (1) and CBS_DROPDOWN (2), so both bits must be compared.
bool ComboBoxHasEdit(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & 3) != CBS_DROPDOWNLIST; }

std::u16string ComboBoxFieldText(const ComboBoxState& st, HWND hwnd) {
  if (ComboBoxHasEdit(hwnd)) return st.sEdit;
  return st.nSel >= 0 ? st.items[static_cast<size_t>(st.nSel)].sText : std::u16string();
}

// nIndex must be -1 or a valid index; there is no range check here. Only the open list's popup is
// invalidated, so repainting the field is up to the caller.
void ComboBoxSetSel(ComboBoxState& st, int nIndex) {
  st.nSel = nIndex;
  st.nHot = nIndex;
  st.sEdit = nIndex >= 0 ? st.items[static_cast<size_t>(nIndex)].sText : std::u16string();
  st.bEditSelected = true;
  if (st.hPopup) InvalidateRect(st.hPopup, nullptr, TRUE);
}

bool ComboBoxData(HWND hwnd, ComboBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (msg) {
    case CB_ADDSTRING: *pResult = Add(hwnd, st, lParam); return true;
    case CB_INSERTSTRING: {
      // Read as signed so that -1 can mean the end. With three items, -1 to 3 are accepted and 4
      // gives CB_ERR.
      auto at = static_cast<INT_PTR>(wParam);
      *pResult = at < -1 || at > static_cast<INT_PTR>(st.items.size())
                     ? CB_ERR
                     : Insert(hwnd, st, at < 0 ? st.items.size() : static_cast<size_t>(at), ParamText(lParam));
      return true;
    }
    case CB_DELETESTRING: *pResult = Delete(hwnd, st, wParam); return true;
    case CB_RESETCONTENT:
      st.items.clear();
      // Resets selection and highlight, which would otherwise index into the emptied list, and
      // clears the edit text.
      ComboBoxSetSel(st, -1);
      InvalidateRect(hwnd, nullptr, TRUE);
      *pResult = CB_ERR + 1;  // CB_OKAY
      return true;
    case CB_GETCOUNT: *pResult = static_cast<LRESULT>(st.items.size()); return true;
    case CB_GETCURSEL: *pResult = st.nSel; return true;
    case CB_SETCURSEL: *pResult = SetCurSel(hwnd, st, wParam); return true;
    case CB_GETLBTEXT: *pResult = GetText(st, wParam, lParam); return true;
    case CB_GETLBTEXTLEN:
      *pResult = Valid(st, wParam) ? static_cast<LRESULT>(st.items[wParam].sText.size()) : CB_ERR;
      return true;
    case CB_FINDSTRING: *pResult = Find(st, wParam, lParam, false); return true;
    case CB_FINDSTRINGEXACT: *pResult = Find(st, wParam, lParam, true); return true;
    case CB_SELECTSTRING: {
      LRESULT i = Find(st, wParam, lParam, false);
      // Without a match the selection and the edit text stay untouched.
      if (i != CB_ERR) SetCurSel(hwnd, st, static_cast<WPARAM>(i));
      *pResult = i;
      return true;
    }
    // Data that is itself -1 looks the same as CB_ERR to the sender.
    case CB_GETITEMDATA: *pResult = Valid(st, wParam) ? st.items[wParam].lData : CB_ERR; return true;
    case CB_SETITEMDATA:
      *pResult = Valid(st, wParam) ? TRUE : CB_ERR;
      if (Valid(st, wParam)) st.items[wParam].lData = lParam;
      return true;
    default: return false;
  }
}

}  // namespace kiv::platform::controls
