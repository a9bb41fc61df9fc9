// The list view's rows and columns: insertion, texts, states, deletion and
// the queries of LVM_GETNEXTITEM and LVM_HITTEST.

#include <algorithm>

#include "platform/controls/ListViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// A copy of one row's state change, taken while the states are updated. The notifications are
// built from these copies because a handler may insert or delete rows while they are being sent.
struct Change {
  int nItem;
  UINT nOld;
  UINT nNew;
  LPARAM lParam;
};

// A negative index cast to WPARAM becomes huge, so this one comparison rejects it too.
bool ValidRow(const ListViewState& st, WPARAM i) { return static_cast<size_t>(i) < st.rows.size(); }

// Copies the text into the caller's buffer, cut to fit; the units copied.
int CopyOut(const std::u16string& s, LPWSTR pBuffer, int cch) {
  if (!pBuffer || cch <= 0) return 0;
  // One unit is kept for the terminator: "hello" with cch 4 copies "hel" and returns 3, while cch
  // 1 writes only the terminator and returns 0.
  size_t n = std::min(s.size(), static_cast<size_t>(cch) - 1);
  std::copy_n(s.data(), n, pBuffer);
  pBuffer[n] = 0;
  return static_cast<int>(n);
}

void NotifyChanges(HWND hwnd, ListViewState& st, const std::vector<Change>& changes) {
  if (!changes.empty()) InvalidateRect(hwnd, nullptr, TRUE);
  for (const Change& c : changes) {
    // Each notification can lead the parent to destroy the window, so the flag is tested before
    // every send. All new states are already stored by then, and a handler that queries another
    // row sees its final state.
    if (st.bGone) return;
    NMLISTVIEW nm{};
    nm.iItem = c.nItem;
    nm.uNewState = c.nNew;
    nm.uOldState = c.nOld;
    nm.uChanged = LVIF_STATE;
    nm.lParam = c.lParam;
    CommonControlNotify(hwnd, &nm.hdr, LVN_ITEMCHANGED);
  }
}

void Apply(ListViewState& st, size_t i, UINT nState, UINT nMask, std::vector<Change>* pChanges) {
  ListViewRow& row = st.rows[i];
  // Bits outside nMask keep their value. A row that is selected and focused (3), with nState 0 and
  // nMask LVIS_SELECTED (2), becomes 1.
  UINT next = (row.state & ~nMask) | (nState & nMask);
  // An unchanged row is not recorded, so selecting the selected row again sends no
  // LVN_ITEMCHANGED.
  if (next == row.state) return;
  pChanges->push_back(Change{static_cast<int>(i), row.state, next, row.lParam});
  row.state = next;
}

LRESULT InsertColumn(HWND hwnd, ListViewState& st, WPARAM wParam, const LVCOLUMNW* pCol) {
  if (!pCol) return -1;
  // An index past the end appends the column, and the result tells the caller where it went.
  size_t at = std::min(static_cast<size_t>(wParam), st.columns.size());
  ListViewColumn col;
  if (pCol->mask & LVCF_TEXT) col.sText = CommonControlTextIn(pCol->pszText);
  if (pCol->mask & LVCF_WIDTH) col.cx = std::max(pCol->cx, 0);
  if (pCol->mask & LVCF_FMT) col.fmt = pCol->fmt;
  st.columns.insert(st.columns.begin() + static_cast<ptrdiff_t>(at), col);
  // Sub-item texts move right with their columns: {a, b, c} with at 1 becomes {a, "", b, c}. A row
  // whose texts end before the new column needs no change, since missing entries read as empty.
  for (auto& row : st.rows)
    if (at > 0 && at < row.texts.size()) row.texts.insert(row.texts.begin() + static_cast<ptrdiff_t>(at), {});
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(at);
}

LRESULT GetColumn(const ListViewState& st, WPARAM i, LVCOLUMNW* pCol) {
  if (!pCol || i >= st.columns.size()) return FALSE;
  const ListViewColumn& c = st.columns[i];
  // The caller's mask selects the fields to fill, and pszText and cchTextMax must describe its
  // buffer when text is asked for.
  if (pCol->mask & LVCF_TEXT) CopyOut(c.sText, pCol->pszText, pCol->cchTextMax);
  if (pCol->mask & LVCF_WIDTH) pCol->cx = c.cx;
  if (pCol->mask & LVCF_FMT) pCol->fmt = c.fmt;
  if (pCol->mask & LVCF_SUBITEM) pCol->iSubItem = static_cast<int>(i);
  return TRUE;
}

LRESULT SetColumn(HWND hwnd, ListViewState& st, WPARAM i, const LVCOLUMNW* pCol) {
  if (!pCol || i >= st.columns.size()) return FALSE;
  ListViewColumn& c = st.columns[i];
  if (pCol->mask & LVCF_TEXT) c.sText = CommonControlTextIn(pCol->pszText);
  if (pCol->mask & LVCF_WIDTH) c.cx = std::max(pCol->cx, 0);
  if (pCol->mask & LVCF_FMT) c.fmt = pCol->fmt;
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT InsertItem(HWND hwnd, ListViewState& st, const LVITEMW* pItem) {
  // A row is inserted through its first column only; texts for the other columns follow with
  // SetItemText.
  if (!pItem || pItem->iSubItem != 0 || pItem->iItem < 0) return -1;
  size_t at = std::min(static_cast<size_t>(pItem->iItem), st.rows.size());
  ListViewRow row;
  row.texts.push_back((pItem->mask & LVIF_TEXT) ? CommonControlTextIn(pItem->pszText) : std::u16string());
  if (pItem->mask & LVIF_PARAM) row.lParam = pItem->lParam;
  st.rows.insert(st.rows.begin() + static_cast<ptrdiff_t>(at), row);
  // The state is set after the row is in the list, so that ListViewSetState can find it, take the
  // focus or single selection from other rows and notify the parent.
  if ((pItem->mask & LVIF_STATE) && (pItem->stateMask & (LVIS_SELECTED | LVIS_FOCUSED)))
    ListViewSetState(hwnd, st, static_cast<int>(at), pItem->state, pItem->stateMask & (LVIS_SELECTED | LVIS_FOCUSED));
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(at);
}

LRESULT SetItemText(HWND hwnd, ListViewState& st, WPARAM i, const LVITEMW* pItem) {
  if (!pItem || !ValidRow(st, i) || pItem->iSubItem < 0) return FALSE;
  size_t sub = static_cast<size_t>(pItem->iSubItem);
  // Sub-item 0 is the row's own text and is accepted even without columns; a higher one needs an
  // existing column.
  if (sub > 0 && sub >= st.columns.size()) return FALSE;
  auto& texts = st.rows[i].texts;
  // Rows store only as many texts as were set. Setting sub-item 3 on a row with one text adds
  // empty ones for 1 and 2.
  if (texts.size() <= sub) texts.resize(sub + 1);
  texts[sub] = CommonControlTextIn(pItem->pszText);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT GetItemText(const ListViewState& st, WPARAM i, LVITEMW* pItem) {
  if (!pItem || !ValidRow(st, i) || pItem->iSubItem < 0) return 0;
  const auto& texts = st.rows[i].texts;
  size_t sub = static_cast<size_t>(pItem->iSubItem);
  // A text that was never set reads as empty: the buffer gets just a terminator and the result is
  // 0.
  return CopyOut(sub < texts.size() ? texts[sub] : std::u16string(), pItem->pszText, pItem->cchTextMax);
}

LRESULT GetItem(const ListViewState& st, LVITEMW* pItem) {
  if (!pItem || pItem->iItem < 0 || !ValidRow(st, static_cast<WPARAM>(pItem->iItem))) return FALSE;
  const ListViewRow& row = st.rows[static_cast<size_t>(pItem->iItem)];
  if (pItem->mask & LVIF_TEXT) GetItemText(st, static_cast<WPARAM>(pItem->iItem), pItem);
  if (pItem->mask & LVIF_PARAM) pItem->lParam = row.lParam;
  if (pItem->mask & LVIF_STATE) pItem->state = row.state & pItem->stateMask;
  return TRUE;
}

LRESULT SetItem(HWND hwnd, ListViewState& st, const LVITEMW* pItem) {
  if (!pItem || pItem->iItem < 0 || !ValidRow(st, static_cast<WPARAM>(pItem->iItem))) return FALSE;
  WPARAM i = static_cast<WPARAM>(pItem->iItem);
  // The text goes first because it can be refused, and then neither the item data nor the state
  // has changed.
  if ((pItem->mask & LVIF_TEXT) && !SetItemText(hwnd, st, i, pItem)) return FALSE;
  if (pItem->mask & LVIF_PARAM && pItem->iSubItem == 0) st.rows[i].lParam = pItem->lParam;
  // The state comes last because it notifies the parent, whose handler then sees the new text and
  // item data.
  if (pItem->mask & LVIF_STATE) ListViewSetState(hwnd, st, pItem->iItem, pItem->state, pItem->stateMask);
  return TRUE;
}

LRESULT NextItem(const ListViewState& st, WPARAM wParam, LPARAM lParam) {
  int start = static_cast<int>(static_cast<INT_PTR>(wParam));
  // Other LVNI_ flags are dropped. A row must have all the remaining bits, and with none left any
  // row matches, so the search simply gives the next row.
  UINT flags = static_cast<UINT>(lParam) & (LVNI_SELECTED | LVNI_FOCUSED);
  // The search starts after the given row: 2 begins at row 3, and -1 at row 0.
  for (int i = std::max(start + 1, 0); i < static_cast<int>(st.rows.size()); ++i)
    if ((st.rows[static_cast<size_t>(i)].state & flags) == flags) return i;
  return -1;
}

LRESULT DeleteItem(HWND hwnd, ListViewState& st, WPARAM i) {
  if (!ValidRow(st, i)) return FALSE;
  NMLISTVIEW nm{};
  nm.iItem = static_cast<int>(i);
  nm.lParam = st.rows[i].lParam;
  // Sent while the row still exists, so that the parent can read its text or free what its item
  // data points to.
  CommonControlNotify(hwnd, &nm.hdr, LVN_DELETEITEM);
  if (st.bGone || !ValidRow(st, i)) return FALSE;  // the parent changed the rows meanwhile
  st.rows.erase(st.rows.begin() + static_cast<ptrdiff_t>(i));
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// One LVN_DELETEALLITEMS; unless the parent answers TRUE, LVN_DELETEITEM for
// every row, then the rows go.
LRESULT DeleteAll(HWND hwnd, ListViewState& st) {
  NMLISTVIEW nm{};
  nm.iItem = -1;
  bool quiet = CommonControlNotify(hwnd, &nm.hdr, LVN_DELETEALLITEMS) != 0;
  std::vector<LPARAM> params;
  // Copied after the first notification, so changes the parent made in its handler are included.
  for (const auto& row : st.rows) params.push_back(row.lParam);
  // The rows are removed before the single LVN_DELETEITEM messages. A handler that queries the
  // list finds it empty and must use the lParam it is given.
  st.rows.clear();
  st.scroll.nTop = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  for (size_t i = 0; i < params.size() && !quiet && !st.bGone; ++i) {
    NMLISTVIEW one{};
    one.iItem = static_cast<int>(i);
    one.lParam = params[i];
    CommonControlNotify(hwnd, &one.hdr, LVN_DELETEITEM);
  }
  return TRUE;
}

LRESULT HitTest(HWND hwnd, ListViewState& st, LVHITTESTINFO* pInfo) {
  if (!pInfo) return -1;
  int row = ListViewHitRow(hwnd, st, pInfo->pt, &pInfo->iSubItem);
  pInfo->iItem = row;
  // A hit in any column is reported as LVHT_ONITEMLABEL.
  pInfo->flags = row >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
  return row;
}

LRESULT ItemRect(HWND hwnd, ListViewState& st, WPARAM i, RECT* pRect) {
  if (!pRect || !ValidRow(st, i)) return FALSE;
  ListViewGeometry g = ListViewLayout(hwnd, st);
  // Rows above the first visible one get a position above the rows area: with nTop 5 and a height
  // of 20, row 3 lies 40 pixels above its top.
  int top = g.rcRows.top + (static_cast<int>(i) - st.scroll.nTop) * g.nRowHeight;
  // On entry pRect->left holds the LVIR_ code, so it must be read before the rectangle is written
  // over it.
  int width = pRect->left == LVIR_LABEL && !st.columns.empty() ? st.columns[0].cx : ListViewColumnsWidth(st);
  *pRect = RECT{g.rcRows.left, top, g.rcRows.left + width, top + g.nRowHeight};
  return TRUE;
}

}  // namespace

bool ListViewSetState(HWND hwnd, ListViewState& st, int nItem, UINT nState, UINT nMask) {
  // A negative nItem means every row, so only indexes past the end are refused.
  if (nItem >= 0 && !ValidRow(st, static_cast<WPARAM>(nItem))) return false;
  std::vector<Change> changes;
  bool single = (GetWindowLongW(hwnd, GWL_STYLE) & LVS_SINGLESEL) != 0;
  // Bits that a single row may hold and that other rows must lose. Focus is one whenever it is
  // being set, selection only with LVS_SINGLESEL. Without that style, selecting and focusing row 2
  // takes the focus from row 0 but leaves row 0 selected.
  UINT exclusive = (nState & nMask & LVIS_FOCUSED) | (single ? nState & nMask & LVIS_SELECTED : 0);
  for (size_t i = 0; i < st.rows.size(); ++i) {
    if (nItem < 0 || static_cast<int>(i) == nItem)
      Apply(st, i, nState, nMask, &changes);
    else if (exclusive)
      Apply(st, i, 0, exclusive, &changes);
  }
  std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.nItem < b.nItem; });
  NotifyChanges(hwnd, st, changes);
  return true;
}

// The selection made by mouse and keys: one row gets selection and focus and all others lose both,
// whatever LVS_SINGLESEL says. With a negative nItem only the selection is cleared; the focus
// stays, so the arrow keys carry on from the same row.
void ListViewSelectOnly(HWND hwnd, ListViewState& st, int nItem) {
  std::vector<Change> changes;
  for (size_t i = 0; i < st.rows.size(); ++i) {
    bool me = static_cast<int>(i) == nItem;
    if (nItem < 0)
      Apply(st, i, 0, LVIS_SELECTED, &changes);
    else
      Apply(st, i, me ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED, &changes);
  }
  NotifyChanges(hwnd, st, changes);
}

// Answers the messages about rows and columns. A false result means the message is unknown and
// *pResult was not written.
bool ListViewData(HWND hwnd, ListViewState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The same lParam is cast both ways, and each case uses only the pointer that fits its message.
  auto* pItem = reinterpret_cast<LVITEMW*>(lParam);
  auto* pCol = reinterpret_cast<LVCOLUMNW*>(lParam);
  switch (msg) {
    case LVM_INSERTCOLUMNW: *pResult = InsertColumn(hwnd, st, wParam, pCol); return true;
    case LVM_GETCOLUMNW: *pResult = GetColumn(st, wParam, pCol); return true;
    case LVM_SETCOLUMNW: *pResult = SetColumn(hwnd, st, wParam, pCol); return true;
    case LVM_DELETECOLUMN:
      *pResult = wParam < st.columns.size() ? TRUE : FALSE;
      if (*pResult) st.columns.erase(st.columns.begin() + static_cast<ptrdiff_t>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    case LVM_GETCOLUMNWIDTH: *pResult = wParam < st.columns.size() ? st.columns[wParam].cx : 0; return true;
    case LVM_SETCOLUMNWIDTH: {
      LVCOLUMNW col{};
      col.mask = LVCF_WIDTH;
      // The low word is read as signed, so 0xFFFF becomes -1, which SetColumn raises to 0.
      col.cx = static_cast<int>(static_cast<SHORT>(LOWORD(lParam)));
      *pResult = SetColumn(hwnd, st, wParam, &col);
      return true;
    }
    case LVM_INSERTITEMW: *pResult = InsertItem(hwnd, st, pItem); return true;
    case LVM_SETITEMTEXTW: *pResult = SetItemText(hwnd, st, wParam, pItem); return true;
    case LVM_GETITEMTEXTW: *pResult = GetItemText(st, wParam, pItem); return true;
    case LVM_GETITEMW: *pResult = GetItem(st, pItem); return true;
    case LVM_SETITEMW: *pResult = SetItem(hwnd, st, pItem); return true;
    case LVM_GETITEMCOUNT: *pResult = static_cast<LRESULT>(st.rows.size()); return true;
    case LVM_DELETEITEM: *pResult = DeleteItem(hwnd, st, wParam); return true;
    case LVM_DELETEALLITEMS: *pResult = DeleteAll(hwnd, st); return true;
    case LVM_GETNEXTITEM: *pResult = NextItem(st, wParam, lParam); return true;
    // The index is cast back to signed, so a wParam of -1 reaches ListViewSetState as "every row".
    case LVM_SETITEMSTATE:
      *pResult = pItem && ListViewSetState(hwnd, st, static_cast<int>(static_cast<INT_PTR>(wParam)), pItem->state,
                                           pItem->stateMask);
      return true;
    case LVM_GETITEMSTATE:
      *pResult = ValidRow(st, wParam) ? st.rows[wParam].state & static_cast<UINT>(lParam) : 0;
      return true;
    case LVM_GETSELECTEDCOUNT:
      *pResult = std::count_if(st.rows.begin(), st.rows.end(), [](const auto& r) { return r.state & LVIS_SELECTED; });
      return true;
    case LVM_HITTEST: *pResult = HitTest(hwnd, st, reinterpret_cast<LVHITTESTINFO*>(lParam)); return true;
    case LVM_GETITEMRECT: *pResult = ItemRect(hwnd, st, wParam, reinterpret_cast<RECT*>(lParam)); return true;
    default: return false;
  }
}

}  // namespace kiv::platform::controls
