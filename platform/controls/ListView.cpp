// The list view's window procedure: view messages, mouse, keys and focus.

#include "platform/controls/ListView.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/ListViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// The layout runs first because it refreshes the page size and row count that the scroll state
// works with. The window is repainted only when scroll.Reveal returns true.
void Reveal(HWND hwnd, ListViewState& st, int nRow) {
  ListViewLayout(hwnd, st);
  if (st.scroll.Reveal(nRow)) InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollTo(HWND hwnd, ListViewState& st, int nTop) {
  ListViewLayout(hwnd, st);
  if (st.scroll.ScrollTo(nTop)) InvalidateRect(hwnd, nullptr, TRUE);
}

// Gives the first row with the focus bit, or -1 when no row has it, as in a new list nobody has
// clicked.
int FocusedRow(const ListViewState& st) {
  for (size_t i = 0; i < st.rows.size(); ++i)
    if (st.rows[i].state & LVIS_FOCUSED) return static_cast<int>(i);
  return -1;
}

void SendItemActivate(HWND hwnd, UINT nCode, int nRow, int nSub, POINT pt) {
  NMITEMACTIVATE nm{};
  nm.iItem = nRow;
  nm.iSubItem = nSub;
  nm.ptAction = pt;
  CommonControlNotify(hwnd, &nm.hdr, nCode);
}

bool ScrollBarDown(HWND hwnd, ListViewState& st, POINT pt) {
  return CommonControlScrollBarDown(hwnd, st.View(), ListViewLayout(hwnd, st).rcRows, pt);
}

void ButtonDown(HWND hwnd, ListViewState& st, POINT pt, bool bDouble) {
  // Changing the focus sends messages that can run the parent's code, so bGone is tested right
  // after it, before the state is used any further.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (st.bGone || ScrollBarDown(hwnd, st, pt)) return;
  int sub = 0;
  int row = ListViewHitRow(hwnd, st, pt, &sub);
  // A press below the last row gives -1, which clears the selection. The notification then still
  // goes out, with iItem -1.
  ListViewSelectOnly(hwnd, st, row);
  if (st.bGone) return;
  if (bDouble) {
    SendItemActivate(hwnd, NM_DBLCLK, row, sub, pt);
    return;
  }
  // The click is reported on release, not here. The capture brings the button-up to this window
  // even when the pointer has left it.
  st.bPressed = true;
  SetCapture(hwnd);
}

void ButtonUp(HWND hwnd, ListViewState& st, POINT pt) {
  // Saved first because ReleaseCapture sends WM_CAPTURECHANGED, which clears bPressed. The flag is
  // false after a scroll bar press or a double click, so neither produces NM_CLICK.
  bool pressed = st.bPressed;
  st.bPressed = false;
  st.bThumbDrag = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!pressed || st.bGone) return;
  int sub = 0;
  // The row is taken at the release point, so it can differ from the one that was pressed.
  int row = ListViewHitRow(hwnd, st, pt, &sub);
  SendItemActivate(hwnd, NM_CLICK, row, sub, pt);
}

void RightUp(HWND hwnd, ListViewState& st, POINT pt) {
  int sub = 0;
  int row = ListViewHitRow(hwnd, st, pt, &sub);
  NMITEMACTIVATE nm{};
  nm.iItem = row;
  nm.iSubItem = sub;
  nm.ptAction = pt;
  CommonControlRightUp(hwnd, &nm.hdr, st.bGone, pt);
}

void MouseMove(HWND hwnd, ListViewState& st, POINT pt) {
  if (!st.bThumbDrag) return;
  ScrollTo(hwnd, st, CommonControlThumbDragTop(st.View(), ListViewLayout(hwnd, st).rcRows, pt));
}

// The row the key moves the focus to; -1 when the key does not move it.
int KeyTarget(const ListViewState& st, UINT nKey) {
  int cur = FocusedRow(st);
  // Space stays on the focused row, which makes KeyDown select it again; without a focused row it
  // does nothing.
  if (nKey == VK_SPACE) return cur;
  return CommonControlKeyRow(cur, static_cast<int>(st.rows.size()) - 1, st.scroll.nPage, nKey);
}

void KeyDown(HWND hwnd, ListViewState& st, UINT nKey) {
  // Return is reported before the test for rows, so the parent gets it from an empty list too.
  if (nKey == VK_RETURN) {
    CommonControlNotifyCode(hwnd, NM_RETURN);
    return;
  }
  if (st.rows.empty()) return;
  // KeyTarget uses nPage for its step, so the page size has to match the current window size.
  ListViewLayout(hwnd, st);
  int target = KeyTarget(st, nKey);
  if (target < 0) return;
  ListViewSelectOnly(hwnd, st, target);
  // The selection notifies the parent, which may destroy the window, so scrolling waits for the
  // bGone test.
  if (!st.bGone) Reveal(hwnd, st, target);
}

LRESULT SetExtendedStyle(HWND hwnd, ListViewState& st, WPARAM wParam, LPARAM lParam) {
  DWORD old = st.dwExStyle;
  // Only bits in the mask change, and a zero wParam selects them all. With old 0x21, mask 0x20 and
  // new value 0, the result is 0x01.
  DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
  st.dwExStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(old);
}

bool ViewMessage(HWND hwnd, ListViewState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (msg) {
    case LVM_SETEXTENDEDLISTVIEWSTYLE: *pResult = SetExtendedStyle(hwnd, st, wParam, lParam); return true;
    case LVM_GETEXTENDEDLISTVIEWSTYLE: *pResult = static_cast<LRESULT>(st.dwExStyle); return true;
    case LVM_ENSUREVISIBLE:
      *pResult = wParam < st.rows.size();
      // An index of -1 arrives as a huge unsigned wParam and fails the range test, so Reveal gets
      // valid rows only.
      if (*pResult) Reveal(hwnd, st, static_cast<int>(wParam));
      return true;
    case LVM_GETTOPINDEX: *pResult = st.scroll.nTop; return true;
    case LVM_GETCOUNTPERPAGE:
      // The page size is derived from the client area, so it is recomputed before it is reported.
      ListViewLayout(hwnd, st);
      *pResult = st.scroll.nPage;
      return true;
    default: return ListViewData(hwnd, st, msg, wParam, lParam, pResult);
  }
}

bool InputMessage(HWND hwnd, ListViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN: ButtonDown(hwnd, st, CommonControlPoint(lParam), false); return true;
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, st, CommonControlPoint(lParam), true); return true;
    case WM_LBUTTONUP: ButtonUp(hwnd, st, CommonControlPoint(lParam)); return true;
    case WM_MOUSEMOVE: MouseMove(hwnd, st, CommonControlPoint(lParam)); return true;
    // Losing the capture ends a press or a thumb drag, so a later button-up sends no click and a
    // later move does not scroll.
    case WM_CAPTURECHANGED: st.bPressed = st.bThumbDrag = false; return true;
    case WM_RBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      int row = st.bGone ? -1 : ListViewHitRow(hwnd, st, CommonControlPoint(lParam), nullptr);
      // Unlike the left button, a right press that misses the rows keeps the current selection.
      if (!st.bGone && row >= 0) ListViewSelectOnly(hwnd, st, row);
      return true;
    }
    case WM_RBUTTONUP: RightUp(hwnd, st, CommonControlPoint(lParam)); return true;
    case WM_MOUSEWHEEL: ScrollTo(hwnd, st, CommonControlWheelTop(st.scroll, wParam)); return true;
    case WM_KEYDOWN: KeyDown(hwnd, st, static_cast<UINT>(wParam)); return true;
    default: return false;
  }
}

LRESULT Handle(HWND hwnd, ListViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Messages from LVM_FIRST up to LVM_FIRST + 0xFF end here: an unknown one answers 0 and does not
  // reach DefWindowProcW.
  if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100)
    return ViewMessage(hwnd, st, msg, wParam, lParam, &result) ? result : 0;
  if (InputMessage(hwnd, st, msg, wParam, lParam)) return 0;
  if (CommonControlWindowMessage(hwnd, st.View(), msg, wParam, lParam, &result)) return result;
  if (msg == WM_PAINT) {
    ListViewPaint(hwnd, st);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<ListViewState>(hwnd, msg, wParam, lParam, Handle);
}

}  // namespace

bool RegisterListViewClass() { return CommonControlRegisterClass(WC_LISTVIEWW, ListViewProc); }

}  // namespace kiv::platform::controls
