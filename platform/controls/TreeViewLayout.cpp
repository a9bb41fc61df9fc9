// The tree view's rows, geometry and hit testing.

#include <algorithm>

#include "platform/controls/TreeViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

constexpr int kIndent = 19;
constexpr int kButton = 9;

void AddRows(TreeViewState& st, const std::vector<TreeItemId>& ids, int nDepth, std::vector<TreeViewRow>* pRows) {
  for (TreeItemId id : ids) {
    TreeViewItem* item = st.Find(id);
    if (!item) continue;
    pRows->push_back(TreeViewRow{id, nDepth});
    if (item->bExpanded) AddRows(st, item->children, nDepth + 1, pRows);
  }
}

bool ButtonsAtRoot(HWND hwnd) {
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  return (style & TVS_LINESATROOT) && (style & (TVS_HASBUTTONS | TVS_HASLINES));
}

}  // namespace

std::vector<TreeViewRow> TreeViewRows(TreeViewState& st) {
  std::vector<TreeViewRow> rows;
  AddRows(st, st.roots, 0, &rows);
  return rows;
}

TreeViewGeometry TreeViewLayout(HWND hwnd, TreeViewState& st, const std::vector<TreeViewRow>& rows) {
  if (st.nLine == 0) st.nLine = CommonControlLineHeight(st.hFont);
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  TreeViewGeometry g{};
  g.rcInside = CommonControlInside(hwnd, rcClient);
  g.nRowHeight = st.nLine + 4;
  g.nIndent = kIndent;
  st.scroll.nPage = std::max<int>((g.rcInside.bottom - g.rcInside.top) / g.nRowHeight, 1);
  st.scroll.nCount = static_cast<int>(rows.size());
  st.scroll.ScrollTo(st.scroll.nTop);
  g.rcRows = g.rcInside;
  g.rcRows.right = st.scroll.Bar(g.rcInside).left;
  return g;
}

int TreeViewLabelLeft(HWND hwnd, const TreeViewGeometry& g, int nDepth) {
  return g.rcRows.left + 3 + (nDepth + (ButtonsAtRoot(hwnd) ? 1 : 0)) * g.nIndent;
}

RECT TreeViewButtonRect(HWND hwnd, const TreeViewGeometry& g, int nDepth, int nRowTop) {
  int centerX = TreeViewLabelLeft(hwnd, g, nDepth) - g.nIndent / 2 - 1;
  int centerY = nRowTop + g.nRowHeight / 2;
  return RECT{centerX - kButton / 2, centerY - kButton / 2, centerX + kButton / 2 + 1, centerY + kButton / 2 + 1};
}

int TreeViewLabelWidth(const TreeViewState& st, const TreeViewItem& item) {
  return CommonControlTextWidth(st.hFont, item.sText) + 4;
}

TreeItemId TreeViewHitTest(HWND hwnd, TreeViewState& st, POINT pt, UINT* pFlags) {
  auto rows = TreeViewRows(st);
  TreeViewGeometry g = TreeViewLayout(hwnd, st, rows);
  *pFlags = TVHT_NOWHERE;
  if (!PtInRect(&g.rcRows, pt)) return 0;
  size_t index = static_cast<size_t>(st.scroll.nTop + (pt.y - g.rcRows.top) / g.nRowHeight);
  if (index >= rows.size()) return 0;
  const TreeViewRow& row = rows[index];
  TreeViewItem* item = st.Find(row.id);
  int top = g.rcRows.top + (static_cast<int>(index) - st.scroll.nTop) * g.nRowHeight;
  int left = TreeViewLabelLeft(hwnd, g, row.nDepth);
  RECT button = TreeViewButtonRect(hwnd, g, row.nDepth, top);
  InflateRect(&button, 2, 2);
  bool hasButton = (GetWindowLongW(hwnd, GWL_STYLE) & TVS_HASBUTTONS) && !item->children.empty() &&
                   (row.nDepth > 0 || ButtonsAtRoot(hwnd));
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
