// The tree view's window procedure: mouse, keys, focus and the view.

#include "platform/controls/TreeView.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/TreeViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

CCommonControlStates<TreeViewState>& States() {
  static auto* s = new CCommonControlStates<TreeViewState>;
  return *s;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void ScrollTo(HWND hwnd, TreeViewState& st, int nTop) {
  TreeViewLayout(hwnd, st, TreeViewRows(st));
  if (st.scroll.ScrollTo(nTop)) InvalidateRect(hwnd, nullptr, TRUE);
}

bool ScrollBarDown(HWND hwnd, TreeViewState& st, POINT pt) {
  TreeViewGeometry g = TreeViewLayout(hwnd, st, TreeViewRows(st));
  auto across = st.hscroll.HitTest(g.rcHArea, pt);
  if (across != CommonControlScroll::Part::None) {
    if (st.hscroll.Click(across)) InvalidateRect(hwnd, nullptr, TRUE);
    return true;
  }
  auto part = st.scroll.HitTest(g.rcVArea, pt);
  if (part == CommonControlScroll::Part::None) return false;
  if (part == CommonControlScroll::Part::Thumb) {
    st.bThumbDrag = true;
    st.nThumbGrab = pt.y - st.scroll.ThumbRect(st.scroll.Bar(g.rcVArea)).top;
    SetCapture(hwnd);
  } else if (st.scroll.Click(part)) {
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return true;
}

void ButtonDown(HWND hwnd, TreeViewState& st, POINT pt, bool bDouble) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (st.bGone || ScrollBarDown(hwnd, st, pt)) return;
  UINT flags = 0;
  TreeItemId id = TreeViewHitTest(hwnd, st, pt, &flags);
  if (flags & TVHT_ONITEMBUTTON) {
    TreeViewExpand(hwnd, st, id, TVE_TOGGLE, true);
    return;
  }
  if (!(flags & TVHT_ONITEM)) return;
  if (!TreeViewSelect(hwnd, st, id, TVC_BYMOUSE) || st.bGone || !bDouble) return;
  NMHDR nm{};
  if (!CommonControlNotify(hwnd, &nm, NM_DBLCLK) && !st.bGone) TreeViewExpand(hwnd, st, id, TVE_TOGGLE, true);
}

// NM_RCLICK; unless the parent answers nonzero, WM_CONTEXTMENU at the point.
void RightUp(HWND hwnd, TreeViewState& st, POINT pt) {
  NMHDR nm{};
  if (CommonControlNotify(hwnd, &nm, NM_RCLICK) || st.bGone) return;
  ClientToScreen(hwnd, &pt);
  SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
}

void MouseMove(HWND hwnd, TreeViewState& st, POINT pt) {
  if (!st.bThumbDrag) return;
  TreeViewGeometry g = TreeViewLayout(hwnd, st, TreeViewRows(st));
  ScrollTo(hwnd, st, st.scroll.TopForThumb(st.scroll.Bar(g.rcVArea), pt.y - st.nThumbGrab));
}

// The row index the key moves the selection to; -1 for none.
int KeyRow(const TreeViewState& st, const std::vector<TreeViewRow>& rows, int nCur, UINT nKey) {
  int last = static_cast<int>(rows.size()) - 1;
  int page = std::max(st.scroll.nPage - 1, 1);
  switch (nKey) {
    case VK_UP: return std::max(nCur - 1, 0);
    case VK_DOWN: return std::min(nCur + 1, last);
    case VK_PRIOR: return std::max(nCur - page, 0);
    case VK_NEXT: return std::min(std::max(nCur, 0) + page, last);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return -1;
  }
}

// Right opens a closed item or goes to its first child; Left closes an open
// item or goes to its parent; + and - open and close.
bool ExpandKey(HWND hwnd, TreeViewState& st, UINT nKey) {
  TreeViewItem* item = st.Find(st.selected);
  if (!item) return false;
  TreeItemId id = st.selected;
  switch (nKey) {
    case VK_ADD: TreeViewExpand(hwnd, st, id, TVE_EXPAND, true); return true;
    case VK_SUBTRACT: TreeViewExpand(hwnd, st, id, TVE_COLLAPSE, true); return true;
    case VK_RIGHT:
      if (!item->bExpanded)
        TreeViewExpand(hwnd, st, id, TVE_EXPAND, true);
      else if (!item->children.empty())
        TreeViewSelect(hwnd, st, item->children.front(), TVC_BYKEYBOARD);
      return true;
    case VK_LEFT:
      if (item->bExpanded && !item->children.empty())
        TreeViewExpand(hwnd, st, id, TVE_COLLAPSE, true);
      else if (item->parent)
        TreeViewSelect(hwnd, st, item->parent, TVC_BYKEYBOARD);
      return true;
    default: return false;
  }
}

void KeyDown(HWND hwnd, TreeViewState& st, UINT nKey) {
  if (nKey == VK_RETURN) {
    NMHDR nm{};
    CommonControlNotify(hwnd, &nm, NM_RETURN);
    return;
  }
  if (ExpandKey(hwnd, st, nKey)) return;
  auto rows = TreeViewRows(st);
  if (rows.empty()) return;
  TreeViewLayout(hwnd, st, rows);
  auto it = std::find_if(rows.begin(), rows.end(), [&](const TreeViewRow& r) { return r.id == st.selected; });
  int cur = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  int target = KeyRow(st, rows, cur, nKey);
  if (target >= 0) TreeViewSelect(hwnd, st, rows[static_cast<size_t>(target)].id, TVC_BYKEYBOARD);
}

bool InputMessage(HWND hwnd, TreeViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN: ButtonDown(hwnd, st, PointOf(lParam), false); return true;
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, st, PointOf(lParam), true); return true;
    case WM_LBUTTONUP:
      st.bThumbDrag = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      return true;
    case WM_MOUSEMOVE: MouseMove(hwnd, st, PointOf(lParam)); return true;
    case WM_CAPTURECHANGED: st.bThumbDrag = false; return true;
    case WM_RBUTTONDOWN:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      return true;
    case WM_RBUTTONUP: RightUp(hwnd, st, PointOf(lParam)); return true;
    case WM_MOUSEWHEEL:
      ScrollTo(hwnd, st, st.scroll.nTop - 3 * static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA);
      return true;
    case WM_KEYDOWN: KeyDown(hwnd, st, static_cast<UINT>(wParam)); return true;
    default: return false;
  }
}

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    States().Create(hwnd);
    return TRUE;
  }
  auto st = States().Find(hwnd);  // held: a notification may destroy the window
  if (!st) return DefWindowProcW(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  if (msg >= TV_FIRST && msg < TV_FIRST + 0x100)
    return TreeViewData(hwnd, *st, msg, wParam, lParam, &result) ? result : 0;
  if (InputMessage(hwnd, *st, msg, wParam, lParam)) return 0;
  switch (msg) {
    case WM_DESTROY: {
      // The items go with the window, each announced as when deleted.
      st->bDestroying = true;
      TreeViewData(hwnd, *st, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT), &result);
      return 0;
    }
    case WM_NCDESTROY: States().Erase(hwnd); return 0;
    case WM_NCCALCSIZE: return 0;  // the border is drawn inside the client area
    case WM_PAINT: TreeViewPaint(hwnd, *st); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      st->hFont = reinterpret_cast<HFONT>(wParam);
      st->nLine = 0;
      for (auto& [id, item] : st->items) item.nLabelWidth = -1;
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->hFont);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

bool RegisterTreeViewClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = TreeViewProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_TREEVIEWW;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls
