// The list view's face: border, header, rows with the selection, focus
// frame and scroll bar.

#include <algorithm>

#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ListViewState.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

constexpr int kCellMargin = 6;

UINT AlignOf(int fmt) {
  switch (fmt & 3) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

void PaintHeader(HDC hdc, const ListViewState& st, const RECT& rcHeader) {
  if (rcHeader.bottom <= rcHeader.top) return;
  CommonControlFill(hdc, rcHeader, COLOR_BTNFACE);
  CommonControlFill(hdc, RECT{rcHeader.left, rcHeader.bottom - 1, rcHeader.right, rcHeader.bottom}, COLOR_BTNSHADOW);
  int x = rcHeader.left;
  for (const auto& c : st.columns) {
    int right = x + std::max(c.cx, 0);
    RECT text{x + kCellMargin, rcHeader.top, right - kCellMargin, rcHeader.bottom - 1};
    CommonControlText(hdc, st.hFont, c.sText, text, AlignOf(c.fmt) | DT_VCENTER | DT_END_ELLIPSIS, COLOR_BTNTEXT);
    CommonControlFill(hdc, RECT{right - 1, rcHeader.top + 2, right, rcHeader.bottom - 3}, COLOR_BTNSHADOW);
    x = right;
  }
}

void PaintRow(HDC hdc, const ListViewState& st, const ListViewRow& row, RECT rc, bool bFocusWindow, bool bShowSel) {
  bool selected = (row.state & LVIS_SELECTED) && (bFocusWindow || bShowSel);
  bool fullRow = (st.dwExStyle & LVS_EX_FULLROWSELECT) != 0;
  int textColor = selected && bFocusWindow ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
  int x = rc.left;
  RECT selection{x, rc.top, x, rc.bottom};
  for (size_t i = 0; i < st.columns.size(); ++i) {
    int right = x + std::max(st.columns[i].cx, 0);
    if (i == 0 || fullRow) selection.right = right;
    x = right;
  }
  if (selected) CommonControlFill(hdc, selection, bFocusWindow ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  x = rc.left;
  for (size_t i = 0; i < st.columns.size(); ++i) {
    int right = x + std::max(st.columns[i].cx, 0);
    if (i < row.texts.size()) {
      int color = (i == 0 || fullRow) ? textColor : COLOR_WINDOWTEXT;
      RECT text{x + (i == 0 ? 2 : kCellMargin), rc.top, right - kCellMargin, rc.bottom};
      CommonControlText(hdc, st.hFont, row.texts[i], text, AlignOf(st.columns[i].fmt) | DT_VCENTER | DT_END_ELLIPSIS,
                        color);
    }
    x = right;
  }
  if (bFocusWindow && (row.state & LVIS_FOCUSED) && selection.right > selection.left)
    CommonControlFocusRect(hdc, selection);
}

}  // namespace

void ListViewPaint(HWND hwnd, ListViewState& st) {
  PAINTSTRUCT ps;
  HDC hdc = CommonControlBeginPaint(hwnd, &ps);
  if (!hdc) return;
  ListViewGeometry g = ListViewLayout(hwnd, st);
  PaintHeader(hdc, st, g.rcHeader);
  CommonControlFill(hdc, g.rcRows, COLOR_WINDOW);
  RECT rows = g.rcRows;
  rows.right = st.scroll.Bar(g.rcRows).left;
  bool focus = GetFocus() == hwnd;
  bool showSel = (GetWindowLongW(hwnd, GWL_STYLE) & LVS_SHOWSELALWAYS) != 0;
  int saved = SaveDC(hdc);
  IntersectClipRect(hdc, rows.left, rows.top, rows.right, rows.bottom);
  int y = rows.top;
  for (size_t i = static_cast<size_t>(st.scroll.nTop); i < st.rows.size() && y < rows.bottom; ++i) {
    RECT rc{rows.left, y, rows.right, y + g.nRowHeight};
    PaintRow(hdc, st, st.rows[i], rc, focus, showSel);
    y += g.nRowHeight;
  }
  RestoreDC(hdc, saved);
  st.scroll.Draw(hdc, g.rcRows);
  EndPaint(hwnd, &ps);
}

}  // namespace kiv::platform::controls
