// The tree view's rows, geometry and hit testing.

#include <algorithm>

#include "platform/controls/TreeViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// Pixels per level of depth.
constexpr int kIndent = 19;
// An odd size gives the button a middle pixel for its signs.
constexpr int kButton = 9;

// Appends items depth first, each followed by its children if expanded, and notes each one's
// index. Items in closed branches are not visited and keep an old nRow, which is why TreeViewRowOf
// checks it.
void AddRows(TreeViewState& st, const std::vector<TreeItemId>& ids, int nDepth) {
  for (TreeItemId id : ids) {
    TreeViewItem* item = st.Find(id);
    if (!item) continue;
    item->nRow = static_cast<int>(st.rows.size());
    st.rows.push_back(TreeViewRow{id, nDepth});
    if (item->bExpanded) AddRows(st, item->children, nDepth + 1);
  }
}

// Whether top-level items get a column of their own for lines or buttons, which shifts all labels
// right by one indent.
bool ButtonsAtRoot(HWND hwnd) {
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  return (style & TVS_LINESATROOT) && (style & (TVS_HASBUTTONS | TVS_HASLINES));
}

}  // namespace

// The reference stays the same vector, but its contents are replaced by the first call after
// RowsChanged, so don't hold a row across code that may change the tree.
const std::vector<TreeViewRow>& TreeViewRows(TreeViewState& st) {
  if (!st.bRowsBuilt) {
    st.rows.clear();
    AddRows(st, st.roots, 0);
    st.bRowsBuilt = true;
  }
  return st.rows;
}

int TreeViewRowOf(TreeViewState& st, TreeItemId id) {
  const TreeViewItem* item = st.Find(id);
  if (!item) return -1;
  const auto& rows = TreeViewRows(st);
  int n = item->nRow;  // left over from an earlier build when the item is hidden now
  return n >= 0 && static_cast<size_t>(n) < rows.size() && rows[static_cast<size_t>(n)].id == id ? n : -1;
}

namespace {

// The width of the widest row, from the rows' left edge: its indent and
// label, measured once per change, and the style's part, which may change
// at any time.
int ContentWidth(HWND hwnd, TreeViewState& st) {
  const auto& rows = TreeViewRows(st);
  if (rows.empty()) return 0;
  if (st.nWidest < 0) {
    st.nWidest = 0;
    for (const TreeViewRow& row : rows)
      st.nWidest = std::max(st.nWidest, row.nDepth * kIndent + TreeViewLabelWidth(st, *st.Find(row.id)));
  }
  // Must agree with TreeViewLabelLeft. A label 50 wide at depth 2 with the root column ends at 3 +
  // 19 + 38 + 50 = 110, and 2 more are left free.
  return 3 + (ButtonsAtRoot(hwnd) ? kIndent : 0) + st.nWidest + 2;
}

// Each bar takes room from the other's direction: the vertical one narrows
// the rows, the horizontal one lowers them.
void FitBars(TreeViewState& st, TreeViewGeometry& g, int nContent) {
  int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  int width = g.rcInside.right - g.rcInside.left, height = g.rcInside.bottom - g.rcInside.top;
  bool v = false, h = false;
  // The first pass assumes no horizontal bar; the second repeats the sums knowing whether it is
  // there. In 100 pixels with rows of 20, a bar 17 high cuts the page from 5 rows to 4, which can
  // make the vertical bar necessary.
  for (int pass = 0; pass < 2; ++pass) {
    st.scroll.nPage = std::max((height - (h ? cy : 0)) / g.nRowHeight, 1);
    v = st.scroll.Needed();
    st.hscroll.nPage = std::max(width - (v ? cx : 0), 1);
    st.hscroll.nCount = nContent;
    h = st.hscroll.Needed();
  }
  st.scroll.ScrollTo(st.scroll.nTop);
  st.hscroll.ScrollTo(st.hscroll.nTop);
  // Each area loses only the strip taken by the other bar and still contains its own. rcRows takes
  // the reduced edge from both.
  g.rcVArea = g.rcInside;
  g.rcVArea.bottom -= h ? cy : 0;
  g.rcHArea = g.rcInside;
  g.rcHArea.right -= v ? cx : 0;
  g.rcRows = RECT{g.rcInside.left, g.rcInside.top, g.rcHArea.right, g.rcVArea.bottom};
}

}  // namespace

// Besides returning the geometry, this updates the counts, pages and positions in st.scroll and
// st.hscroll, so callers run it before they read those. The font is measured only while nLine is
// 0.
TreeViewGeometry TreeViewLayout(HWND hwnd, TreeViewState& st) {
  if (st.nLine == 0) st.nLine = CommonControlLineHeight(st.hFont);
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  TreeViewGeometry g{};
  g.rcInside = CommonControlInside(hwnd, rcClient);
  g.rcRows = g.rcInside;
  g.nRowHeight = st.nLine + 4;
  g.nIndent = kIndent;
  st.scroll.nCount = static_cast<int>(TreeViewRows(st).size());
  bool wide = (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_HSCROLL)) != 0;
  // Without WS_HSCROLL the content width is 0 and the labels are not measured.
  FitBars(st, g, wide ? ContentWidth(hwnd, st) : 0);
  g.nOffsetX = st.hscroll.nTop;
  return g;
}

int TreeViewLabelLeft(HWND hwnd, const TreeViewGeometry& g, int nDepth) {
  return g.rcRows.left + 3 + (nDepth + (ButtonsAtRoot(hwnd) ? 1 : 0)) * g.nIndent - g.nOffsetX;
}

RECT TreeViewButtonRect(HWND hwnd, const TreeViewGeometry& g, int nDepth, int nRowTop) {
  // The centre lies in the column left of the label: for a label at 60 it is 60 - 9 - 1 = 50, and
  // the box runs from 46 up to but not including 55.
  int centerX = TreeViewLabelLeft(hwnd, g, nDepth) - g.nIndent / 2 - 1;
  int centerY = nRowTop + g.nRowHeight / 2;
  return RECT{centerX - kButton / 2, centerY - kButton / 2, centerX + kButton / 2 + 1, centerY + kButton / 2 + 1};
}

int TreeViewLabelWidth(const TreeViewState& st, TreeViewItem& item) {
  // The 4 extra pixels leave a margin round the text, which painting starts 2 pixels in.
  if (item.nLabelWidth < 0) item.nLabelWidth = CommonControlTextWidth(st.hFont, item.sText) + 4;
  return item.nLabelWidth;
}

TreeItemId TreeViewHitTest(HWND hwnd, TreeViewState& st, POINT pt, UINT* pFlags) {
  const auto& rows = TreeViewRows(st);
  TreeViewGeometry g = TreeViewLayout(hwnd, st);
  *pFlags = TVHT_NOWHERE;
  if (!PtInRect(&g.rcRows, pt)) return 0;
  // With nTop 5, a point 45 below the top in rows of 20 falls on row 5 + 2 = 7. The check above
  // ensures that the offset is not negative.
  size_t index = static_cast<size_t>(st.scroll.nTop + (pt.y - g.rcRows.top) / g.nRowHeight);
  if (index >= rows.size()) return 0;
  const TreeViewRow& row = rows[index];
  TreeViewItem* item = st.Find(row.id);
  int top = g.rcRows.top + (static_cast<int>(index) - st.scroll.nTop) * g.nRowHeight;
  int left = TreeViewLabelLeft(hwnd, g, row.nDepth);
  RECT button = TreeViewButtonRect(hwnd, g, row.nDepth, top);
  // Widens the target by 2 pixels each side. Only x is compared below, so the full height of the
  // row counts as the button.
  InflateRect(&button, 2, 2);
  bool hasButton = (GetWindowLongW(hwnd, GWL_STYLE) & TVS_HASBUTTONS) && !item->children.empty() &&
                   (row.nDepth > 0 || ButtonsAtRoot(hwnd));
  // The button lies within the indent, so it has to be tested first.
  if (hasButton && pt.x >= button.left && pt.x < button.right)
    *pFlags = TVHT_ONITEMBUTTON;
  else if (pt.x < left)
    *pFlags = TVHT_ONITEMINDENT;
  else if (pt.x < left + TreeViewLabelWidth(st, *item))
    *pFlags = TVHT_ONITEMLABEL;
  else
    *pFlags = TVHT_ONITEMRIGHT;
  return row.id;
}

}  // namespace kiv::platform::controls
