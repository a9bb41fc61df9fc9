// The dialog keyboard: Tab and Shift+Tab through the tab stops, the arrows
// through a group, Enter as the default button (IDOK without one), Esc as
// IDCANCEL; a control keeps the keys its WM_GETDLGCODE asks for.

#include <vector>

#include "platform/base/VirtualKeys.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dlg/DialogApi.h"
#include "platform/dlg/DialogState.h"

namespace kiv::platform::dlg {
namespace {

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
// By the control's own style: a hidden dialog's controls still take part.
bool Usable(HWND h) { return (Style(h) & WS_VISIBLE) && !(Style(h) & WS_DISABLED); }

// The children in sibling order, which is therefore the order of Tab and of the arrows.
std::vector<HWND> Controls(HWND hDlg) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

// The dialog's direct child that holds hwnd (a control's own child windows
// count as the control).
HWND ControlOf(HWND hDlg, HWND hwnd) {
  while (hwnd && GetParent(hwnd) && GetParent(hwnd) != hDlg) hwnd = GetParent(hwnd);
  // The climb also stops at a window without a parent, so a null handle or one outside the dialog
  // gives null.
  return hwnd && GetParent(hwnd) == hDlg ? hwnd : nullptr;
}

size_t IndexOf(const std::vector<HWND>& v, HWND h) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == h) return i;
  // The size stands for "not found"; both GetNext functions test for it.
  return v.size();
}

void Command(HWND hDlg, int nId) {
  HWND ctl = GetDlgItem(hDlg, nId);
  // A disabled button blocks its command, but a missing one does not: Esc still sends IDCANCEL,
  // with a null lParam, in a dialog that has no Cancel button.
  if (ctl && !IsWindowEnabled(ctl)) return;
  SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

void Enter(HWND hDlg, HWND hCtl) {
  if (hCtl && (SendMessageW(hCtl, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    Command(hDlg, GetDlgCtrlID(hCtl));  // Enter on a push button presses that button
    return;
  }
  LRESULT def = SendMessageW(hDlg, DM_GETDEFID, 0, 0);
  // The low word is an id only when the high word holds the DC_HASDEFID mark.
  Command(hDlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

void Arrow(HWND hDlg, HWND hCtl, bool bPrevious) {
  HWND next = GetNextDlgGroupItem(hDlg, hCtl, bPrevious ? TRUE : FALSE);
  if (!next || next == hCtl) return;
  FocusControl(next);
  // A radio button is clicked as well as focused, so the choice follows the arrows.
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageW(next, BM_CLICK, 0, 0);
}

// True means that the dialog has used up the key and it must not be dispatched; false leaves it to
// the control.
bool KeyDown(HWND hDlg, HWND hCtl, WPARAM vk, LRESULT code) {
  switch (vk) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      // GetKeyState is negative while the key is held down.
      FocusControl(GetNextDlgTabItem(hDlg, hCtl, GetKeyState(VK_SHIFT) < 0));
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      Arrow(hDlg, hCtl, vk == VK_LEFT || vk == VK_UP);
      return true;
    case VK_RETURN: Enter(hDlg, hCtl); return true;
    case VK_ESCAPE: Command(hDlg, IDCANCEL); return true;
    default: return false;
  }
}

}  // namespace
}  // namespace kiv::platform::dlg

namespace dlg = kiv::platform::dlg;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  std::vector<HWND> all = dlg::Controls(hDlg);
  size_t n = all.size();
  if (n == 0) return nullptr;
  size_t start = dlg::IndexOf(all, dlg::ControlOf(hDlg, hCtl));
  for (size_t step = 1; step <= n; ++step) {
    // With four controls and start 1, forward tries 2, 3, 0, 1 and backward 0, 3, 2, 1; adding n
    // keeps the unsigned subtraction from going below zero. Without a starting control (start ==
    // n) the search runs from the first control, or from the last when going backward.
    size_t i =
        start == n ? (bPrevious ? n - step : step - 1) : (bPrevious ? (start + n - step) % n : (start + step) % n);
    HWND h = all[i];
    if ((dlg::Style(h) & WS_TABSTOP) && dlg::Usable(h)) return h;
  }
  // With no usable tab stop the caller gets its own handle back, which is null when it asked for
  // the first one.
  return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  std::vector<HWND> all = dlg::Controls(hDlg);
  size_t at = dlg::IndexOf(all, dlg::ControlOf(hDlg, hCtl));
  if (at == all.size()) return nullptr;
  // The group reaches back to the nearest WS_GROUP control and forward to just before the next.
  // With WS_GROUP on 1 and 4, control 2 lies in the group 1 to 3.
  size_t first = at, last = at;
  while (first > 0 && !(dlg::Style(all[first]) & WS_GROUP)) --first;
  while (last + 1 < all.size() && !(dlg::Style(all[last + 1]) & WS_GROUP)) ++last;
  size_t count = last - first + 1;
  for (size_t step = 1; step < count; ++step) {
    size_t off = at - first;
    // Wraps inside the group: in 1 to 3, forward from 3 gives offset (2 + 1) % 3 = 0, control 1.
    size_t i = first + (bPrevious ? (off + count - step) % count : (off + step) % count);
    if (dlg::Usable(all[i])) return all[i];
  }
  return hCtl;
}

// TRUE means that the message is finished, either used as a dialog key or dispatched here, so the
// calling loop must not dispatch it again. FALSE means it was not for this dialog.
BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
  if (!lpMsg || !hDlg || !IsWindow(hDlg)) return FALSE;
  if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  UINT m = lpMsg->message;
  if (m == WM_KEYDOWN || m == WM_CHAR) {
    // The control is asked anew for each key, with the message itself, so its answer can depend on
    // the key.
    LRESULT code = SendMessageW(lpMsg->hwnd, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg));
    bool bWantsAll = (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
    HWND hCtl = lpMsg->hwnd == hDlg ? nullptr : lpMsg->hwnd;
    if (m == WM_KEYDOWN && !bWantsAll && dlg::KeyDown(hDlg, hCtl, lpMsg->wParam, code)) return TRUE;
    if (m == WM_CHAR && !bWantsAll && (lpMsg->wParam == u'\t' || lpMsg->wParam == u'\r' || lpMsg->wParam == 0x1B))
      return TRUE;  // the key itself was the dialog's
  }
  TranslateMessage(lpMsg);
  DispatchMessageW(lpMsg);
  return TRUE;
}
