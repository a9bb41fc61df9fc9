// The list view's window procedure: view messages, mouse, keys and focus.

#include "platform/controls/ListView.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/ListViewState.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

CCommonControlStates<ListViewState>& States() {
  static auto* s = new CCommonControlStates<ListViewState>;
  return *s;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void Reveal(HWND hwnd, ListViewState& st, int nRow) {
  ListViewLayout(hwnd, st);
  if (st.scroll.Reveal(nRow)) InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollTo(HWND hwnd, ListViewState& st, int nTop) {
  ListViewLayout(hwnd, st);
  if (st.scroll.ScrollTo(nTop)) InvalidateRect(hwnd, nullptr, TRUE);
}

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

// The scroll bar's part under the point, after acting on it; false when the
// point is not on the bar.
bool ScrollBarDown(HWND hwnd, ListViewState& st, POINT pt) {
  ListViewGeometry g = ListViewLayout(hwnd, st);
  auto part = st.scroll.HitTest(g.rcRows, pt);
  if (part == CommonControlScroll::Part::None) return false;
  if (part == CommonControlScroll::Part::Thumb) {
    st.bThumbDrag = true;
    st.nThumbGrab = pt.y - st.scroll.ThumbRect(st.scroll.Bar(g.rcRows)).top;
    SetCapture(hwnd);
  } else if (st.scroll.Click(part)) {
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return true;
}

void ButtonDown(HWND hwnd, ListViewState& st, POINT pt, bool bDouble) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (st.bGone || ScrollBarDown(hwnd, st, pt)) return;
  int sub = 0;
  int row = ListViewHitRow(hwnd, st, pt, &sub);
  ListViewSelectOnly(hwnd, st, row);
  if (st.bGone) return;
  if (bDouble) {
    SendItemActivate(hwnd, NM_DBLCLK, row, sub, pt);
    return;
  }
  st.bPressed = true;
  SetCapture(hwnd);
}

void ButtonUp(HWND hwnd, ListViewState& st, POINT pt) {
  bool pressed = st.bPressed;
  st.bPressed = false;
  st.bThumbDrag = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!pressed || st.bGone) return;
  int sub = 0;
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
  if (CommonControlNotify(hwnd, &nm.hdr, NM_RCLICK) || st.bGone) return;
  POINT screen = pt;
  ClientToScreen(hwnd, &screen);
  SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
}

void MouseMove(HWND hwnd, ListViewState& st, POINT pt) {
  if (!st.bThumbDrag) return;
  ListViewGeometry g = ListViewLayout(hwnd, st);
  ScrollTo(hwnd, st, st.scroll.TopForThumb(st.scroll.Bar(g.rcRows), pt.y - st.nThumbGrab));
}

// The row the key moves the focus to; -1 when the key does not move it.
int KeyTarget(const ListViewState& st, UINT nKey) {
  int last = static_cast<int>(st.rows.size()) - 1;
  int cur = FocusedRow(st);
  int page = std::max(st.scroll.nPage - 1, 1);
  switch (nKey) {
    case VK_UP: return cur < 0 ? 0 : std::max(cur - 1, 0);
    case VK_DOWN: return std::min(cur + 1, last);
    case VK_PRIOR: return cur < 0 ? 0 : std::max(cur - page, 0);
    case VK_NEXT: return std::min(std::max(cur, 0) + page, last);
    case VK_HOME: return 0;
    case VK_END: return last;
    case VK_SPACE: return cur;
    default: return -1;
  }
}

void KeyDown(HWND hwnd, ListViewState& st, UINT nKey) {
  if (nKey == VK_RETURN) {
    NMHDR nm{};
    CommonControlNotify(hwnd, &nm, NM_RETURN);
    return;
  }
  if (st.rows.empty()) return;
  ListViewLayout(hwnd, st);
  int target = KeyTarget(st, nKey);
  if (target < 0) return;
  ListViewSelectOnly(hwnd, st, target);
  if (!st.bGone) Reveal(hwnd, st, target);
}

LRESULT SetExtendedStyle(HWND hwnd, ListViewState& st, WPARAM wParam, LPARAM lParam) {
  DWORD old = st.dwExStyle;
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
      if (*pResult) Reveal(hwnd, st, static_cast<int>(wParam));
      return true;
    case LVM_GETTOPINDEX: *pResult = st.scroll.nTop; return true;
    case LVM_GETCOUNTPERPAGE:
      ListViewLayout(hwnd, st);
      *pResult = st.scroll.nPage;
      return true;
    default: return ListViewData(hwnd, st, msg, wParam, lParam, pResult);
  }
}

bool InputMessage(HWND hwnd, ListViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN: ButtonDown(hwnd, st, PointOf(lParam), false); return true;
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, st, PointOf(lParam), true); return true;
    case WM_LBUTTONUP: ButtonUp(hwnd, st, PointOf(lParam)); return true;
    case WM_MOUSEMOVE: MouseMove(hwnd, st, PointOf(lParam)); return true;
    case WM_CAPTURECHANGED: st.bPressed = st.bThumbDrag = false; return true;
    case WM_RBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      int row = st.bGone ? -1 : ListViewHitRow(hwnd, st, PointOf(lParam), nullptr);
      if (!st.bGone && row >= 0) ListViewSelectOnly(hwnd, st, row);
      return true;
    }
    case WM_RBUTTONUP: RightUp(hwnd, st, PointOf(lParam)); return true;
    case WM_MOUSEWHEEL:
      ScrollTo(hwnd, st, st.scroll.nTop - 3 * static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA);
      return true;
    case WM_KEYDOWN: KeyDown(hwnd, st, static_cast<UINT>(wParam)); return true;
    default: return false;
  }
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    States().Create(hwnd);
    return TRUE;
  }
  auto st = States().Find(hwnd);  // held: a notification may destroy the window
  if (!st) return DefWindowProcW(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100)
    return ViewMessage(hwnd, *st, msg, wParam, lParam, &result) ? result : 0;
  if (InputMessage(hwnd, *st, msg, wParam, lParam)) return 0;
  switch (msg) {
    case WM_NCDESTROY: States().Erase(hwnd); return 0;
    case WM_NCCALCSIZE: return 0;  // the border is drawn inside the client area
    case WM_PAINT: ListViewPaint(hwnd, *st); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      st->hFont = reinterpret_cast<HFONT>(wParam);
      st->nLine = 0;
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->hFont);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

bool RegisterListViewClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = ListViewProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_LISTVIEWW;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls
