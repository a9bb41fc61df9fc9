#pragma once
// The tree view's items and view, shared by its message handling, layout
// and painting. Items are named by ids that are never reused, so a handle
// kept after its item went fails instead of naming another item.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/controls/CommonControlWindow.h"

namespace kiv::platform::controls {

using TreeItemId = ULONG_PTR;

struct TreeViewItem {
  TreeItemId parent = 0;  // 0: a top-level item
  std::vector<TreeItemId> children;
  std::u16string sText;
  LPARAM lParam = 0;
  bool bExpanded = false;
  bool bExpandedOnce = false;
  int nLabelWidth = -1;  // measured once per text and font
  int nRow = -1;         // its place in the rows when they were last built (checked against them)
};

struct TreeViewRow {
  TreeItemId id;
  int nDepth;
};

struct TreeViewState {
  bool bGone = false;
  bool bDestroying = false;  // the window goes: its items go without selection notices
  HFONT hFont = nullptr;
  int nLine = 0;  // the font's line height, 0 until measured
  std::unordered_map<TreeItemId, TreeViewItem> items;
  std::vector<TreeItemId> roots;
  TreeItemId selected = 0;
  CommonControlScroll scroll;
  CommonControlScroll hscroll{0, 1, 0, true, 10};  // in pixels, with WS_HSCROLL
  bool bThumbDrag = false;
  int nThumbGrab = 0;
  // The rows shown, built on first use after a change and kept while events
  // only read them: whatever adds, removes or reorders items or changes an
  // expansion calls RowsChanged, whatever changes a label's width
  // LabelsChanged.
  std::vector<TreeViewRow> rows;
  bool bRowsBuilt = false;
  int nWidest = -1;  // the widest row's indent and label, -1: to be measured

  void RowsChanged() {
    bRowsBuilt = false;
    nWidest = -1;
  }
  void LabelsChanged() { nWidest = -1; }

  CommonControlView View() { return {hFont, nLine, scroll, bThumbDrag, nThumbGrab}; }
  TreeViewItem* Find(TreeItemId id) {
    auto it = items.find(id);
    return it == items.end() ? nullptr : &it->second;
  }
  std::vector<TreeItemId>& SiblingsOf(TreeItemId parent) {
    TreeViewItem* p = Find(parent);
    return p ? p->children : roots;
  }
};

inline TreeItemId IdOf(HTREEITEM h) { return reinterpret_cast<TreeItemId>(h); }
inline HTREEITEM HandleOf(TreeItemId id) { return reinterpret_cast<HTREEITEM>(id); }

struct TreeViewGeometry {
  RECT rcInside;
  RECT rcRows;   // rcInside without the scroll bars
  RECT rcVArea;  // what the vertical bar scrolls, the bar included
  RECT rcHArea;  // what the horizontal bar scrolls, the bar included
  int nRowHeight;
  int nIndent;
  int nOffsetX;  // the horizontal scroll
};

// The rows shown: every top-level item and the children of expanded items.
const std::vector<TreeViewRow>& TreeViewRows(TreeViewState& st);
// The item's row, -1 when it does not show.
int TreeViewRowOf(TreeViewState& st, TreeItemId id);
TreeViewGeometry TreeViewLayout(HWND hwnd, TreeViewState& st);
// The left edge of an item's label, and its button's box.
int TreeViewLabelLeft(HWND hwnd, const TreeViewGeometry& g, int nDepth);
RECT TreeViewButtonRect(HWND hwnd, const TreeViewGeometry& g, int nDepth, int nRowTop);
int TreeViewLabelWidth(const TreeViewState& st, TreeViewItem& item);
// The item under a client point (0: none) and the TVHT_ flags.
TreeItemId TreeViewHitTest(HWND hwnd, TreeViewState& st, POINT pt, UINT* pFlags);
void TreeViewPaint(HWND hwnd, TreeViewState& st);

// Makes the item the selection (0: none) after TVN_SELCHANGING, then sends
// TVN_SELCHANGED; false when the parent refused or the item is unknown.
bool TreeViewSelect(HWND hwnd, TreeViewState& st, TreeItemId id, UINT nAction);
// TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE. The parent hears TVN_ITEMEXPANDING
// first, every time for the user and the first time for TVM_EXPAND.
bool TreeViewExpand(HWND hwnd, TreeViewState& st, TreeItemId id, UINT nCode, bool bByUser);
// Scrolls (expanding the ancestors) until the item shows.
void TreeViewReveal(HWND hwnd, TreeViewState& st, TreeItemId id);
// The TVM_ messages of items; false when the message is not one.
bool TreeViewData(HWND hwnd, TreeViewState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

}  // namespace kiv::platform::controls
