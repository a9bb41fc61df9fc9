#pragma once
// The list view's rows, columns and view, shared by its message handling and
// its painting.

#include <string>
#include <vector>

#include "platform/controls/CommonControlWindow.h"

namespace kiv::platform::controls {

struct ListViewColumn {
  std::u16string sText;
  int cx = 0;
  int fmt = LVCFMT_LEFT;
};

struct ListViewRow {
  std::vector<std::u16string> texts;  // by sub-item, the item's own text first
  LPARAM lParam = 0;
  UINT state = 0;
};

struct ListViewState {
  bool bGone = false;
  HFONT hFont = nullptr;
  int nLine = 0;  // the font's line height, 0 until measured
  DWORD dwExStyle = 0;
  std::vector<ListViewColumn> columns;
  std::vector<ListViewRow> rows;
  CommonControlScroll scroll;
  bool bPressed = false;  // the left button went down on the rows
  bool bThumbDrag = false;
  int nThumbGrab = 0;  // the grab point's distance from the thumb's top

  CommonControlView View() { return {hFont, nLine, scroll, bThumbDrag, nThumbGrab}; }
};

// Where the parts of the control are, for its current size and font.
struct ListViewGeometry {
  RECT rcInside;
  RECT rcHeader;  // empty without a header
  RECT rcRows;    // the rows and the scroll bar
  int nRowHeight;
};

ListViewGeometry ListViewLayout(HWND hwnd, ListViewState& st);
// The row under a client point, -1 for none; *pSubItem the column.
int ListViewHitRow(HWND hwnd, ListViewState& st, POINT pt, int* pSubItem);
int ListViewColumnsWidth(const ListViewState& st);
void ListViewPaint(HWND hwnd, ListViewState& st);

}  // namespace kiv::platform::controls

namespace kiv::platform::controls {

// Sets the state bits of one row (-1: every row), keeping one focused row and,
// with LVS_SINGLESEL, one selected row; LVN_ITEMCHANGED for every change.
bool ListViewSetState(HWND hwnd, ListViewState& st, int nItem, UINT nState, UINT nMask);
// Selects and focuses only the row (-1: selects none), as a click does.
void ListViewSelectOnly(HWND hwnd, ListViewState& st, int nItem);
// The LVM_ messages of rows and columns; false when the message is not one.
bool ListViewData(HWND hwnd, ListViewState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

}  // namespace kiv::platform::controls
