// The list view's geometry: header, rows, scroll bar and hit testing.

#include <algorithm>

#include "platform/controls/ListViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {

// Besides returning rectangles, this updates the page size, row count and top row in st.scroll, so
// callers run it before they use those.
ListViewGeometry ListViewLayout(HWND hwnd, ListViewState& st) {
  // Zero means the line height has not been measured yet.
  if (st.nLine == 0) st.nLine = CommonControlLineHeight(st.hFont);
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  ListViewGeometry g{};
  g.rcInside = CommonControlInside(hwnd, rcClient);
  g.nRowHeight = st.nLine + 3;
  int header = (GetWindowLongW(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER) ? 0 : st.nLine + 6;
  // Keeps the header within a very low window, so the rows area does not get a negative height.
  header = std::min<int>(header, g.rcInside.bottom - g.rcInside.top);
  g.rcHeader = RECT{g.rcInside.left, g.rcInside.top, g.rcInside.right, g.rcInside.top + header};
  g.rcRows = RECT{g.rcInside.left, g.rcHeader.bottom, g.rcInside.right, g.rcInside.bottom};
  // Whole rows only, at least one: 100 pixels at height 19 give 5.
  st.scroll.nPage = std::max<int>((g.rcRows.bottom - g.rcRows.top) / g.nRowHeight, 1);
  st.scroll.nCount = static_cast<int>(st.rows.size());
  st.scroll.ScrollTo(st.scroll.nTop);
  return g;
}

int ListViewColumnsWidth(const ListViewState& st) {
  int cx = 0;
  for (const auto& c : st.columns) cx += std::max(c.cx, 0);
  return cx;
}

int ListViewHitRow(HWND hwnd, ListViewState& st, POINT pt, int* pSubItem) {
  ListViewGeometry g = ListViewLayout(hwnd, st);
  RECT rows = g.rcRows;
  rows.right = st.scroll.Bar(g.rcRows).left;
  if (pSubItem) *pSubItem = 0;
  if (!PtInRect(&rows, pt)) return -1;
  // With nTop 10, a point 45 pixels down at height 19 is row 12.
  int row = st.scroll.nTop + (pt.y - rows.top) / g.nRowHeight;
  if (row >= static_cast<int>(st.rows.size())) return -1;
  int x = rows.left, sub = -1;
  for (size_t i = 0; i < st.columns.size() && sub < 0; ++i) {
    x += std::max(st.columns[i].cx, 0);
    if (pt.x < x) sub = static_cast<int>(i);
  }
  bool fullRow = (st.dwExStyle & LVS_EX_FULLROWSELECT) != 0;
  // Right of the last column is a miss even with full-row select; without it only column 0 counts.
  if (sub < 0 || (sub > 0 && !fullRow)) return -1;
  if (pSubItem) *pSubItem = sub;
  return row;
}

}  // namespace kiv::platform::controls
