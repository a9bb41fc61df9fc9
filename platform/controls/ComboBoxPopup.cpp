// The combo box's drop-down list: a popup window below the field that never
// takes the focus or the activation; the field keeps the keyboard.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/controls/ComboBoxState.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

constexpr WCHAR kListClass[] = u"ComboLBox";

// The list's own record: the combo box whose items it shows.
struct ComboListState {
  bool bGone = false;
  HWND hwndCombo = nullptr;
};

RECT ListInside(HWND hwndList) {
  RECT rc;
  GetClientRect(hwndList, &rc);
  InflateRect(&rc, -1, -1);
  return rc;
}

int ItemAt(HWND hwndList, ComboBoxState& st, POINT pt) {
  RECT in = ListInside(hwndList);
  RECT items = in;
  items.right = st.scroll.Bar(in).left;
  if (!PtInRect(&items, pt)) return -1;
  int i = st.scroll.nTop + (pt.y - in.top) / st.ItemHeight();
  return i < static_cast<int>(st.items.size()) ? i : -1;
}

void Hover(HWND hwndList, ComboBoxState& st, POINT pt) {
  int i = ItemAt(hwndList, st, pt);
  if (i < 0 || i == st.nHot) return;
  st.nHot = i;
  InvalidateRect(hwndList, nullptr, TRUE);
}

void ListButton(HWND hwndList, ComboBoxState& st, POINT pt) {
  RECT in = ListInside(hwndList);
  auto part = st.scroll.HitTest(in, pt);
  if (part != CommonControlScroll::Part::None) {
    if (st.scroll.Click(part)) InvalidateRect(hwndList, nullptr, TRUE);
    return;
  }
  int i = ItemAt(hwndList, st, pt);
  if (i >= 0) ComboBoxChoose(st, i);
}

// The combo box's record stays while the list handles a message; it is
// missing once the box went.
LRESULT Handle(HWND hwnd, ComboListState& list, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto st = ComboBoxStateOf(list.hwndCombo);
  POINT pt = CommonControlPoint(lParam);
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      if (st)
        ComboBoxPaintList(hwnd, *st);
      else
        DefWindowProcW(hwnd, msg, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (st) Hover(hwnd, *st, pt);
      return 0;
    case WM_LBUTTONDOWN:
      if (st) ListButton(hwnd, *st, pt);
      return 0;
    case WM_MOUSEWHEEL:
      if (st && st->scroll.ScrollTo(CommonControlWheelTop(st->scroll, wParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void RememberCombo(HWND, ComboListState& list, const CREATESTRUCTW* cs) {
  list.hwndCombo = static_cast<HWND>(cs->lpCreateParams);
}

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<ComboListState>(hwnd, msg, wParam, lParam, Handle, RememberCombo);
}

void NotifyCombo(ComboBoxState& st, WORD nCode) {
  if (!st.bGone) CommonControlCommand(st.hwnd, nCode);
}

constexpr int kMinVisible = 30;  // items shown without scrolling, whatever room the window was given

// Below the field (above it when the screen ends first), as wide as it, as
// tall as the room or the first thirty items, whichever is more.
RECT ListRect(ComboBoxState& st) {
  RECT rc;
  GetWindowRect(st.hwnd, &rc);
  int item = st.ItemHeight();
  int count = std::max<int>(static_cast<int>(st.items.size()), 1);
  int roomItems = std::max(st.nDropHeight - (rc.bottom - rc.top) - 2, 0) / item;
  int shown = std::min(count, std::max(roomItems, kMinVisible));
  int height = shown * item + 2;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (rc.bottom + height > work.bottom && rc.top - height >= work.top)
    return RECT{rc.left, rc.top - height, rc.right, rc.top};
  return RECT{rc.left, rc.bottom, rc.right, rc.bottom + height};
}

}  // namespace

bool RegisterComboListClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = ComboListProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kListClass;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void ComboBoxDrop(ComboBoxState& st) {
  if (st.bDropped || st.bGone) return;
  NotifyCombo(st, CBN_DROPDOWN);  // the parent may still fill the list
  if (st.bGone || st.bDropped) return;
  if (!st.hPopup || !IsWindow(st.hPopup)) {
    RegisterComboListClass();
    st.hPopup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kListClass, nullptr, WS_POPUP, 0,
                                0, 1, 1, GetAncestor(st.hwnd, GA_ROOT), nullptr, nullptr, st.hwnd);
    if (!st.hPopup) return;
  }
  RECT rc = ListRect(st);
  st.bDropped = true;
  st.nHot = st.nSel;
  st.scroll.nPage = std::max<int>((rc.bottom - rc.top - 2) / st.ItemHeight(), 1);
  st.scroll.nCount = static_cast<int>(st.items.size());
  st.scroll.ScrollTo(st.scroll.nTop);
  st.scroll.Reveal(st.nSel);
  SetWindowPos(st.hPopup, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(st.hPopup, nullptr, TRUE);
  InvalidateRect(st.hwnd, nullptr, TRUE);
  SetCapture(st.hwnd);  // a click anywhere else closes the list
}

void ComboBoxClose(ComboBoxState& st) {
  if (!st.bDropped) return;
  st.bDropped = false;
  if (GetCapture() == st.hwnd) ReleaseCapture();
  if (st.hPopup) ShowWindow(st.hPopup, SW_HIDE);
  InvalidateRect(st.hwnd, nullptr, TRUE);
  NotifyCombo(st, CBN_CLOSEUP);
}

void ComboBoxChoose(ComboBoxState& st, int nIndex) {
  bool changed = nIndex != st.nSel;
  if (nIndex >= 0 && nIndex < static_cast<int>(st.items.size())) ComboBoxSetSel(st, nIndex);
  auto keep = ComboBoxStateOf(st.hwnd);  // the notices may destroy the box
  ComboBoxClose(st);
  if (changed && !st.bGone) NotifyCombo(st, CBN_SELCHANGE);
}

bool ComboBoxListMouse(ComboBoxState& st, UINT msg, POINT ptScreen) {
  if (!st.bDropped || !st.hPopup) return false;
  RECT rc;
  GetWindowRect(st.hPopup, &rc);
  if (!PtInRect(&rc, ptScreen)) return false;
  POINT pt = ptScreen;
  ScreenToClient(st.hPopup, &pt);
  if (msg == WM_MOUSEMOVE) Hover(st.hPopup, st, pt);
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) ListButton(st.hPopup, st, pt);
  return true;
}

}  // namespace kiv::platform::controls
