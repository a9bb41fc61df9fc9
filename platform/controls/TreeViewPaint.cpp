// The tree view's face: border, dotted lines, buttons, labels with the
// selection, focus frame and scroll bar.

#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/TreeViewState.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// Sets every second pixel; the end coordinate is not included.
void DottedH(HDC hdc, int x0, int x1, int y) {
  for (int x = x0; x < x1; x += 2) SetPixel(hdc, x, y, GetSysColor(COLOR_GRAYTEXT));
}

void DottedV(HDC hdc, int x, int y0, int y1) {
  for (int y = y0; y < y1; y += 2) SetPixel(hdc, x, y, GetSysColor(COLOR_GRAYTEXT));
}

// The frame is what remains of the shadow colour after the inside is filled. In a box from 0 to 9
// the minus covers 2 to 6 at the middle pixel 4, and a collapsed item gets the upright stroke that
// makes it a plus.
void PaintButton(HDC hdc, const RECT& rc, bool bExpanded) {
  CommonControlFill(hdc, rc, COLOR_BTNSHADOW);
  RECT in = rc;
  InflateRect(&in, -1, -1);
  CommonControlFill(hdc, in, COLOR_WINDOW);
  int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
  CommonControlFill(hdc, RECT{rc.left + 2, cy, rc.right - 2, cy + 1}, COLOR_WINDOWTEXT);
  if (!bExpanded) CommonControlFill(hdc, RECT{cx, rc.top + 2, cx + 1, rc.bottom - 2}, COLOR_WINDOWTEXT);
}

// Lives for one paint only: it refers to the state and geometry of its caller, and style and focus
// are read once so that all rows agree.
struct RowPainter {
  HWND hwnd;
  HDC hdc;
  TreeViewState& st;
  const TreeViewGeometry& g;
  LONG style;
  bool bFocus;

  bool HasNext(TreeItemId id) {
    TreeViewItem* item = st.Find(id);
    const auto& siblings = st.SiblingsOf(item->parent);
    return !siblings.empty() && siblings.back() != id;
  }

  void Lines(const TreeViewRow& row, int top) {
    bool atRoot = (style & TVS_LINESATROOT) != 0;
    if (!(style & TVS_HASLINES) || (row.nDepth == 0 && !atRoot)) return;
    int mid = top + g.nRowHeight / 2, bottom = top + g.nRowHeight;
    int x = TreeViewLabelLeft(hwnd, g, row.nDepth) - g.nIndent / 2 - 1;
    TreeViewItem* item = st.Find(row.id);
    // The very first top-level item has nothing above it, so its line starts at the middle of the
    // row.
    bool first = st.SiblingsOf(item->parent).front() == row.id && row.nDepth == 0;
    // The last sibling's line stops at the middle; the + 1 is there because the end is not
    // included.
    DottedV(hdc, x, first ? mid : top, HasNext(row.id) ? bottom : mid + 1);
    DottedH(hdc, x + 2, TreeViewLabelLeft(hwnd, g, row.nDepth) - 1, mid);
    // The lines of the ancestors that have later siblings pass through.
    int depth = row.nDepth - 1;
    // p and depth climb together. For a row at depth 2 the parent is checked at depth 1 and the
    // grandparent at depth 0, the latter only with TVS_LINESATROOT, as otherwise that column has
    // no lines.
    for (TreeItemId p = item->parent; p && depth >= (atRoot ? 0 : 1); p = st.Find(p)->parent, --depth)
      if (HasNext(p)) DottedV(hdc, TreeViewLabelLeft(hwnd, g, depth) - g.nIndent / 2 - 1, top, bottom);
  }

  void Paint(const TreeViewRow& row, int top) {
    TreeViewItem* item = st.Find(row.id);
    // Lines go first so that the button covers them where they cross.
    Lines(row, top);
    bool button = (style & TVS_HASBUTTONS) && !item->children.empty() && (row.nDepth > 0 || (style & TVS_LINESATROOT));
    if (button) PaintButton(hdc, TreeViewButtonRect(hwnd, g, row.nDepth, top), item->bExpanded);
    int left = TreeViewLabelLeft(hwnd, g, row.nDepth);
    RECT label{left, top, left + TreeViewLabelWidth(st, *item), top + g.nRowHeight};
    // Without the focus the selection is shown only with TVS_SHOWSELALWAYS, and then in the button
    // colour instead of the highlight.
    bool selected = st.selected == row.id && (bFocus || (style & TVS_SHOWSELALWAYS));
    if (selected) CommonControlFill(hdc, label, bFocus ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    RECT text{label.left + 2, label.top, label.right, label.bottom};
    CommonControlText(hdc, st.hFont, item->sText, text, DT_LEFT | DT_VCENTER,
                      selected && bFocus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (st.selected == row.id && bFocus) CommonControlFocusRect(hdc, label);
  }
};

}  // namespace

void TreeViewPaint(HWND hwnd, TreeViewState& st) {
  PAINTSTRUCT ps;
  HDC hdc = CommonControlBeginPaint(hwnd, &ps);
  if (!hdc) return;
  const auto& rows = TreeViewRows(st);
  TreeViewGeometry g = TreeViewLayout(hwnd, st);
  CommonControlFill(hdc, g.rcRows, COLOR_WINDOW);
  // The clip keeps partly visible rows and scrolled labels off the bars. It is undone before the
  // bars are drawn, because they lie outside rcRows.
  int saved = SaveDC(hdc);
  IntersectClipRect(hdc, g.rcRows.left, g.rcRows.top, g.rcRows.right, g.rcRows.bottom);
  RowPainter painter{hwnd, hdc, st, g, GetWindowLongW(hwnd, GWL_STYLE), GetFocus() == hwnd};
  int y = g.rcRows.top;
  // Starts at the first row in view and goes on while a row's top is inside, so a row cut off at
  // the bottom is painted too.
  for (size_t i = static_cast<size_t>(st.scroll.nTop); i < rows.size() && y < g.rcRows.bottom; ++i) {
    painter.Paint(rows[i], y);
    y += g.nRowHeight;
  }
  RestoreDC(hdc, saved);
  st.scroll.Draw(hdc, g.rcVArea);
  st.hscroll.Draw(hdc, g.rcHArea);
  if (st.scroll.Needed() && st.hscroll.Needed())  // the corner between the bars
    CommonControlFill(hdc, RECT{g.rcHArea.right, g.rcVArea.bottom, g.rcInside.right, g.rcInside.bottom}, COLOR_BTNFACE);
  EndPaint(hwnd, &ps);
}

}  // namespace kiv::platform::controls
