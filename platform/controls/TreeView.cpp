// The tree view's window procedure: mouse, keys, focus and the view.

#include "platform/controls/TreeView.h"

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/TreeViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

void ScrollTo(HWND hwnd, TreeViewState& st, int nTop) {
  TreeViewLayout(hwnd, st);
  if (st.scroll.ScrollTo(nTop)) InvalidateRect(hwnd, nullptr, TRUE);
}

bool ScrollBarDown(HWND hwnd, TreeViewState& st, POINT pt) {
  TreeViewGeometry g = TreeViewLayout(hwnd, st);
  auto across = st.hscroll.HitTest(g.rcHArea, pt);
  if (across != CommonControlScroll::Part::None) {
    if (st.hscroll.Click(across)) InvalidateRect(hwnd, nullptr, TRUE);
    return true;
  }
  return CommonControlScrollBarDown(hwnd, st.View(), g.rcVArea, pt);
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
  CommonControlRightUp(hwnd, &nm, st.bGone, pt);
}

void MouseMove(HWND hwnd, TreeViewState& st, POINT pt) {
  if (!st.bThumbDrag) return;
  TreeViewGeometry g = TreeViewLayout(hwnd, st);
  ScrollTo(hwnd, st, CommonControlThumbDragTop(st.View(), g.rcVArea, pt));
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
    CommonControlNotifyCode(hwnd, NM_RETURN);
    return;
  }
  if (ExpandKey(hwnd, st, nKey)) return;
  const auto& rows = TreeViewRows(st);
  if (rows.empty()) return;
  TreeViewLayout(hwnd, st);
  int cur = TreeViewRowOf(st, st.selected);
  int target = CommonControlKeyRow(cur, static_cast<int>(rows.size()) - 1, st.scroll.nPage, nKey);
  if (target >= 0) TreeViewSelect(hwnd, st, rows[static_cast<size_t>(target)].id, TVC_BYKEYBOARD);
}

bool InputMessage(HWND hwnd, TreeViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN: ButtonDown(hwnd, st, CommonControlPoint(lParam), false); return true;
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, st, CommonControlPoint(lParam), true); return true;
    case WM_LBUTTONUP:
      st.bThumbDrag = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      return true;
    case WM_MOUSEMOVE: MouseMove(hwnd, st, CommonControlPoint(lParam)); return true;
    case WM_CAPTURECHANGED: st.bThumbDrag = false; return true;
    case WM_RBUTTONDOWN:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      return true;
    case WM_RBUTTONUP: RightUp(hwnd, st, CommonControlPoint(lParam)); return true;
    case WM_MOUSEWHEEL: ScrollTo(hwnd, st, CommonControlWheelTop(st.scroll, wParam)); return true;
    case WM_KEYDOWN: KeyDown(hwnd, st, static_cast<UINT>(wParam)); return true;
    default: return false;
  }
}

LRESULT Handle(HWND hwnd, TreeViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (msg >= TV_FIRST && msg < TV_FIRST + 0x100)
    return TreeViewData(hwnd, st, msg, wParam, lParam, &result) ? result : 0;
  if (InputMessage(hwnd, st, msg, wParam, lParam)) return 0;
  switch (msg) {
    case WM_DESTROY:
      // The items go with the window, each announced as when deleted.
      st.bDestroying = true;
      TreeViewData(hwnd, st, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT), &result);
      return 0;
    case WM_PAINT: TreeViewPaint(hwnd, st); return 0;
    case WM_SETFONT:
      for (auto& [id, item] : st.items) item.nLabelWidth = -1;
      st.LabelsChanged();
      break;
    default: break;
  }
  if (CommonControlWindowMessage(hwnd, st.View(), msg, wParam, lParam, &result)) return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<TreeViewState>(hwnd, msg, wParam, lParam, Handle);
}

}  // namespace

bool RegisterTreeViewClass() { return CommonControlRegisterClass(WC_TREEVIEWW, TreeViewProc); }

}  // namespace kiv::platform::controls
