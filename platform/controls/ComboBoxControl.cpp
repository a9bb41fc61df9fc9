// The combo box's window procedure: its size, text, edit field, keys, mouse
// and focus.

#include "platform/controls/ComboBoxControl.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/ComboBoxState.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlState.h"
#include "platform/str/CrtCompare.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// The window keeps the field's height; any other height asked for is the
// room of the drop-down list.
void KeepFieldHeight(ComboBoxState& st, WINDOWPOS* wp) {
  // Without a size change cy carries no request, so it must not overwrite the list's room.
  if (wp->flags & SWP_NOSIZE) return;
  // With a line height of 13 the field is 21 high: a request for 200 stores 200 as the list's room
  // and the window stays at 21. A request for exactly 21 leaves the stored room alone.
  if (wp->cy != st.FieldHeight()) st.nDropHeight = wp->cy;
  wp->cy = st.FieldHeight();
}

void Resize(HWND hwnd, ComboBoxState& st) {
  RECT rc;
  GetWindowRect(hwnd, &rc);
  // Asks for the stored room, not the field's height: the call comes back as WM_WINDOWPOSCHANGING,
  // where KeepFieldHeight stores the room again and cuts the window to the field.
  SetWindowPos(hwnd, nullptr, 0, 0, rc.right - rc.left, std::max(st.nDropHeight, st.FieldHeight()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EditChanged(HWND hwnd, ComboBoxState& st) {
  InvalidateRect(hwnd, nullptr, TRUE);
  CommonControlCommand(hwnd, CBN_EDITUPDATE);
  // The parent may destroy the box while it handles the first notice, so the second is sent only
  // if the box is still there.
  if (!st.bGone) CommonControlCommand(hwnd, CBN_EDITCHANGE);
}

void Type(HWND hwnd, ComboBoxState& st, WCHAR ch) {
  if (!ComboBoxHasEdit(hwnd)) return;
  if (st.bEditSelected) st.sEdit.clear();
  st.bEditSelected = false;
  // Selected text was emptied above, so backspace on a selected "abc" leaves "", and on an
  // unselected one "ab". The empty check is needed because pop_back on an empty string is
  // undefined.
  if (ch == VK_BACK) {
    if (!st.sEdit.empty()) st.sEdit.pop_back();
  } else if (ch >= 0x20 && (st.nLimit == 0 || st.sEdit.size() < st.nLimit)) {
    st.sEdit.push_back(ch);
  } else {
    return;
  }
  EditChanged(hwnd, st);
}

// The list's choice moves with the arrows: in the open list only the
// highlight, in the closed box the selection itself.
void Step(HWND hwnd, ComboBoxState& st, int nStep, bool bToEnd) {
  if (st.items.empty()) return;
  int last = static_cast<int>(st.items.size()) - 1;
  int cur = st.bDropped ? st.nHot : st.nSel;
  // With five items: no choice (-1) goes to 0 whatever the direction, 4 + 1 is held at 4, and
  // bToEnd uses only the sign of nStep to pick 0 or 4.
  int next = bToEnd ? (nStep < 0 ? 0 : last) : std::clamp(cur < 0 ? 0 : cur + nStep, 0, last);
  if (st.bDropped) {
    st.nHot = next;
    st.scroll.Reveal(next);
    InvalidateRect(st.hPopup, nullptr, TRUE);
    return;
  }
  // At either end the clamp gives the same item back, and the parent gets no CBN_SELCHANGE for it.
  if (next == st.nSel) return;
  // The selection is set before the notice, so a parent that asks for it while handling
  // CBN_SELCHANGE gets the new item.
  ComboBoxSetSel(st, next);
  InvalidateRect(hwnd, nullptr, TRUE);
  CommonControlCommand(hwnd, CBN_SELCHANGE);
}

void KeyDown(HWND hwnd, ComboBoxState& st, UINT nKey, bool bAlt) {
  switch (nKey) {
    case VK_F4: st.bDropped ? ComboBoxClose(st) : ComboBoxDrop(st); return;
    case VK_DOWN:
      if (bAlt)
        st.bDropped ? ComboBoxClose(st) : ComboBoxDrop(st);
      else
        Step(hwnd, st, 1, false);
      return;
    case VK_UP: Step(hwnd, st, -1, false); return;
    case VK_HOME:
      if (!ComboBoxHasEdit(hwnd)) Step(hwnd, st, -1, true);
      return;
    case VK_END:
      if (!ComboBoxHasEdit(hwnd)) Step(hwnd, st, 1, true);
      return;
    case VK_RETURN:
      // With nothing highlighted nHot is -1; ComboBoxChoose then selects nothing and only closes
      // the list.
      if (st.bDropped) ComboBoxChoose(st, st.nHot);
      return;
    case VK_ESCAPE: ComboBoxClose(st); return;
    default: return;
  }
}

bool ButtonHit(HWND hwnd, POINT pt) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // The 2 is the sunken frame's width, so this matches the button ComboBoxPaint draws: in a client
  // area 100 wide with a 17 wide scroll bar, x from 81 on is a hit. The height is not tested.
  return pt.x >= rc.right - GetSystemMetrics(SM_CXVSCROLL) - 2;
}

// The open list holds the capture: a press on it chooses, anywhere else closes it.
bool DroppedMouse(HWND hwnd, ComboBoxState& st, UINT msg, POINT pt) {
  if (!st.bDropped) return false;
  // The point is relative to the box, which holds the capture, while ComboBoxListMouse expects
  // screen coordinates.
  POINT screen = pt;
  ClientToScreen(hwnd, &screen);
  if (ComboBoxListMouse(st, msg, screen)) return true;
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) ComboBoxClose(st);
  // A press on the box's own field or button also ends here, and reporting it as handled keeps
  // ButtonDown from dropping the list again at once.
  return true;
}

void ButtonDown(HWND hwnd, ComboBoxState& st, POINT pt) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // Taking the focus sends CBN_SETFOCUS to the parent, which may destroy the box.
  if (st.bGone) return;
  if (!ComboBoxHasEdit(hwnd) || ButtonHit(hwnd, pt)) {
    ComboBoxDrop(st);
  } else {
    // WM_SETFOCUS has just selected the whole text; the click drops that selection, so the next
    // typed character is appended instead of replacing the text.
    st.bEditSelected = false;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

LRESULT GetText(HWND hwnd, const ComboBoxState& st, WPARAM wParam, LPARAM lParam) {
  std::u16string text = ComboBoxFieldText(st, hwnd);
  auto* buf = reinterpret_cast<LPWSTR>(lParam);
  if (!buf || wParam == 0) return 0;
  // wParam counts the terminating zero: "Hello" with wParam 4 copies "Hel" and returns 3. The zero
  // check above keeps the subtraction from wrapping round.
  size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
  std::copy_n(text.data(), n, buf);
  buf[n] = 0;
  return static_cast<LRESULT>(n);
}

// An edit field takes any text; a drop-down list selects the item of that text.
LRESULT SetText(HWND hwnd, ComboBoxState& st, LPARAM lParam) {
  std::u16string text = lParam ? std::u16string(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string();
  InvalidateRect(hwnd, nullptr, TRUE);
  if (ComboBoxHasEdit(hwnd)) {
    // Neither nLimit nor the edit notices apply here; they belong to typing.
    st.sEdit = text;
    st.bEditSelected = true;
    return TRUE;
  }
  // The first of several equal items wins; without a match the selection stays as it was.
  for (size_t i = 0; i < st.items.size(); ++i)
    if (_wcsicmp(st.items[i].sText.c_str(), text.c_str()) == 0) {
      ComboBoxSetSel(st, static_cast<int>(i));
      return TRUE;
    }
  return CB_ERR;
}

// Gets each message before WindowMessage does and passes what it doesn't know on to ComboBoxData;
// false from both means that *pResult is unset and WindowMessage must answer.
bool EditMessage(HWND hwnd, ComboBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (msg) {
    case CB_SHOWDROPDOWN:
      wParam ? ComboBoxDrop(st) : ComboBoxClose(st);
      *pResult = TRUE;
      return true;
    case CB_GETDROPPEDSTATE: *pResult = st.bDropped; return true;
    case CB_LIMITTEXT:
      st.nLimit = static_cast<size_t>(wParam);
      *pResult = TRUE;
      return true;
    case CB_SETEDITSEL:
      // The field knows only "all selected" or "nothing selected". The range 0 to -1 selects all;
      // any other, such as 2 to 5, clears the selection.
      st.bEditSelected = LOWORD(lParam) == 0 && static_cast<SHORT>(HIWORD(lParam)) == -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      *pResult = ComboBoxHasEdit(hwnd) ? TRUE : CB_ERR;
      return true;
    case CB_GETEDITSEL: {
      // For "abc" this gives 0 and 3 when selected, otherwise 3 and 3, the caret being at the end.
      DWORD end = static_cast<DWORD>(st.sEdit.size()), start = st.bEditSelected ? 0 : end;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      *pResult = MAKELRESULT(start, end);
      return true;
    }
    case WM_SETTEXT: *pResult = SetText(hwnd, st, lParam); return true;
    case WM_GETTEXT: *pResult = GetText(hwnd, st, wParam, lParam); return true;
    case WM_GETTEXTLENGTH: *pResult = static_cast<LRESULT>(ComboBoxFieldText(st, hwnd).size()); return true;
    default: return ComboBoxData(hwnd, st, msg, wParam, lParam, pResult);
  }
}

void Create(HWND hwnd, ComboBoxState& st, const CREATESTRUCTW* cs) {
  st.hwnd = hwnd;
  // Must come before Resize, which asks for this height and has the window cut down to the field.
  st.nDropHeight = cs->cy;
  if (cs->lpszName && ComboBoxHasEdit(hwnd)) st.sEdit = cs->lpszName;
  Resize(hwnd, st);
}

LRESULT WindowMessage(HWND hwnd, ComboBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: Create(hwnd, st, reinterpret_cast<CREATESTRUCTW*>(lParam)); return 0;
    case WM_DESTROY:
      // The popup is owned by the box's top-level window, not by the box, so it would outlive a
      // box that is destroyed alone.
      if (st.hPopup) DestroyWindow(st.hPopup);
      st.hPopup = nullptr;
      return 0;
    case WM_NCCALCSIZE: return 0;  // the border is drawn inside the client area
    case WM_WINDOWPOSCHANGING: KeepFieldHeight(st, reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
    case WM_PAINT: ComboBoxPaint(hwnd, st); return 0;
    // ComboBoxPaint covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
      st.bEditSelected = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      CommonControlCommand(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      ComboBoxClose(st);
      InvalidateRect(hwnd, nullptr, TRUE);
      // Closing the list sends CBN_CLOSEUP, and the parent may destroy the box in answer to it.
      if (!st.bGone) CommonControlCommand(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      // While the list is open the box asks for all keys; otherwise the dialog would take Enter
      // and Escape for its own buttons before KeyDown could choose or close.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (ComboBoxHasEdit(hwnd) ? DLGC_HASSETSEL : 0) |
             (st.bDropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT:
      st.hFont = reinterpret_cast<HFONT>(wParam);
      // Zero makes Line() measure the new font, and must be set before Resize, which works out the
      // field's height from it.
      st.nLine = 0;
      Resize(hwnd, st);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.hFont);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!DroppedMouse(hwnd, st, msg, pt) && msg != WM_MOUSEMOVE) ButtonDown(hwnd, st, pt);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // ComboBoxClose itself releases the capture and so arrives here again; it clears bDropped
      // first, which makes the nested call return at once.
      if (reinterpret_cast<HWND>(lParam) != hwnd) ComboBoxClose(st);
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, st, static_cast<UINT>(wParam), false); return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        // Alt+Up is passed on as Alt+Down, so both toggle the list.
        KeyDown(hwnd, st, VK_DOWN, true);
        return 0;
      }
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_CHAR: Type(hwnd, st, static_cast<WCHAR>(wParam)); return 0;
    // One step per message, whatever the size of the turn; away from the user (positive) moves
    // towards the first item.
    case WM_MOUSEWHEEL: Step(hwnd, st, static_cast<SHORT>(HIWORD(wParam)) > 0 ? -1 : 1, false); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT Handle(HWND hwnd, ComboBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (EditMessage(hwnd, st, msg, wParam, lParam, &result)) return result;
  return WindowMessage(hwnd, st, msg, wParam, lParam);
}

// The record knows its window from the first message on.
void RememberWindow(HWND hwnd, ComboBoxState& st, const CREATESTRUCTW*) { st.hwnd = hwnd; }

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<ComboBoxState>(hwnd, msg, wParam, lParam, Handle, RememberWindow);
}

}  // namespace

// Holding the shared pointer keeps the record alive even if the window goes meanwhile;
// ComboBoxChoose relies on that around its notices.
std::shared_ptr<ComboBoxState> ComboBoxStateOf(HWND hwndCombo) {
  return ControlStates<ComboBoxState>::All().Find(hwndCombo);
}

bool RegisterComboBoxClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // With CS_DBLCLKS the second of two quick presses arrives as WM_LBUTTONDBLCLK, which is why the
  // mouse code treats it like WM_LBUTTONDOWN.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = ComboBoxProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_COMBOBOXW;
  // A class that already exists counts as success, so calling this again does no harm.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  return RegisterComboListClass();
}

}  // namespace kiv::platform::controls
