/*
 * Runs the single-line edit box as a window procedure around an EditState, whose model holds the
 * text, the selection and the undo state. CommonControlProc looks up the record and calls Handle,
 * which offers a message to the edit, text, command, input and window groups in turn until one
 * answers. Typing and deleting change the model first and then call EditChanged, while caret and
 * selection moves end in EditRefresh. A notification may let the parent destroy the window, so
 * handlers rely on CommonControlProc holding the record while they run.
 */
#include "platform/controls/Edit.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/EditCommands.h"
#include "platform/controls/EditView.h"
#include "platform/win/Structs.h"

namespace kiv::platform::controls {
namespace {

// GetKeyState sets the high bit of a SHORT for a key that is down, which makes the value negative.
bool Shift() { return GetKeyState(VK_SHIFT) < 0; }
bool Control() { return GetKeyState(VK_CONTROL) < 0; }

// Ctrl+Insert copies, Shift+Insert pastes, Shift+Delete cuts; Ctrl moves
// the caret by words.
LRESULT KeyDown(HWND hwnd, EditState& st, WPARAM vk) {
  EditModel& m = st.model;
  bool shift = Shift(), control = Control();
  switch (vk) {
    // The movement keys break out of the switch to the refresh at the end; the other cases return
    // on their own. Shift is passed on so that the model extends the selection instead of dropping
    // it.
    case VK_LEFT: control ? m.WordLeft(shift) : m.Left(shift); break;
    case VK_RIGHT: control ? m.WordRight(shift) : m.Right(shift); break;
    case VK_HOME: m.Home(shift); break;
    case VK_END: m.End(shift); break;
    case VK_INSERT:
      if (control) EditCopy(hwnd, st);
      // With both keys held Ctrl wins, so the press copies and does not paste as well.
      if (shift && !control) EditPaste(hwnd, st);
      return 0;
    case VK_DELETE:
      if (shift)
        EditCut(hwnd, st);
      else if (!HasStyle(hwnd, ES_READONLY) && m.DeleteForward())
        EditChanged(hwnd, st);
      return 0;
    // An lParam of -1 is the Win32 mark for a menu asked for by keyboard, with no pointer
    // position.
    case VK_APPS: SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1); return 0;
    default: return 0;
  }
  EditRefresh(hwnd, st);
  return 0;
}

// What Ctrl and a letter type: the clipboard and undo commands.
bool ControlChar(HWND hwnd, EditState& st, WPARAM ch) {
  switch (ch) {
    case 0x01:  // Ctrl+A
      st.model.SetSel(0, -1);
      EditRefresh(hwnd, st);
      return true;
    case 0x03: EditCopy(hwnd, st); return true;   // Ctrl+C
    case 0x16: EditPaste(hwnd, st); return true;  // Ctrl+V
    case 0x18: EditCut(hwnd, st); return true;    // Ctrl+X
    case 0x1A: EditUndo(hwnd, st); return true;   // Ctrl+Z
    default: return false;
  }
}

LRESULT Char(HWND hwnd, EditState& st, WPARAM ch) {
  // Comes before the read-only test, so that Ctrl+A and Ctrl+C work in a read-only box too.
  if (ControlChar(hwnd, st, ch)) return 0;
  if (HasStyle(hwnd, ES_READONLY) || Control()) return 0;
  // Backspace is itself below 0x20, so it must be handled before the test that discards control
  // characters.
  if (ch == 0x08) {
    if (st.model.DeleteBack()) EditChanged(hwnd, st);
    return 0;
  }
  if (ch < 0x20) return 0;  // Tab, Return, Escape and the other controls are not text
  char16_t c = static_cast<char16_t>(ch);
  if (st.model.ReplaceSel(std::u16string_view(&c, 1), EditKind::Typing))
    EditChanged(hwnd, st);
  else
    NotifyParent(hwnd, EN_MAXTEXT);
  return 0;
}

LRESULT Mouse(HWND hwnd, EditState& st, UINT msg, LPARAM lParam) {
  int x = GET_X_LPARAM(lParam);
  switch (msg) {
    case WM_LBUTTONDOWN:
      // SetFocus delivers its messages before it returns, so the parent hears EN_SETFOCUS before
      // the caret moves.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      st.model.MoveTo(HitPosition(hwnd, st, x), Shift());
      st.bDragging = true;
      // With the capture, moves and the button's release still arrive when the pointer has left
      // the window.
      SetCapture(hwnd);
      break;
    case WM_LBUTTONDBLCLK: st.model.SelectWordAt(HitPosition(hwnd, st, x)); break;
    case WM_MOUSEMOVE:
      if (!st.bDragging) return 0;
      // Passing true keeps the selection's anchor where the press put it, so the drag extends the
      // selection.
      st.model.MoveTo(HitPosition(hwnd, st, x), true);
      break;
    case WM_LBUTTONUP:
      if (!st.bDragging) return 0;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window.
      st.bDragging = false;
      ReleaseCapture();
      return 0;
    default: return 0;
  }
  EditRefresh(hwnd, st);
  return 0;
}

// cch counts the terminator: for a text of 5 and a cch of 4, three characters and a zero are
// written and 3 is returned.
LRESULT GetText(const EditState& st, WPARAM cch, LPARAM lParam) {
  auto* out = reinterpret_cast<char16_t*>(lParam);
  // A cch of 0 must stop here, because cch - 1 would wrap round to a huge size.
  if (!out || cch == 0) return 0;
  size_t n = std::min(st.model.Text().size(), static_cast<size_t>(cch) - 1);
  std::copy_n(st.model.Text().data(), n, out);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

// A null pointer empties the box. The model, scroll position and modified flag are settled before
// the parent is told, so a parent that asks for the text from its notification gets the new one.
LRESULT SetText(HWND hwnd, EditState& st, LPARAM lParam) {
  auto* psz = reinterpret_cast<const char16_t*>(lParam);
  st.model.SetText(psz ? std::u16string_view(psz) : std::u16string_view());
  st.nScroll = 0;
  st.bModified = false;
  DefWindowProcW(hwnd, WM_SETTEXT, 0, lParam);  // the window text follows for the layer's own readers
  EditRefresh(hwnd, st);
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
  return TRUE;
}

LRESULT DlgCode(HWND hwnd, LPARAM lParam) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  auto* msg = reinterpret_cast<const MSG*>(lParam);
  // The dialog manager passes the key message it is about to handle. Asking for Enter with
  // ES_WANTRETURN keeps it from pressing the default button.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (StyleOf(hwnd) & ES_WANTRETURN))
    code |= DLGC_WANTMESSAGE;
  return code;
}

LRESULT EditMessage(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case EM_GETSEL: {
      auto start = static_cast<DWORD>(st.model.SelStart()), end = static_cast<DWORD>(st.model.SelEnd());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      // The result has 16 bits for each end, so larger positions are capped: 70000 comes back as
      // 65535. The pointers above receive the full values.
      return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL:
      // Going through the signed INT_PTR keeps a caller's -1 negative.
      st.model.SetSel(static_cast<long>(static_cast<INT_PTR>(wParam)), static_cast<long>(lParam));
      EditRefresh(hwnd, st);
      return 0;
    case EM_REPLACESEL: {
      auto* psz = reinterpret_cast<const char16_t*>(lParam);
      if (psz && st.model.ReplaceSel(psz)) {
        if (!wParam) st.model.EmptyUndo();  // the caller said it cannot be undone
        EditChanged(hwnd, st);
      }
      return 0;
    }
    case EM_CANUNDO: return st.model.CanUndo();
    case EM_UNDO: EditUndo(hwnd, st); return TRUE;
    case EM_EMPTYUNDOBUFFER: st.model.EmptyUndo(); return 0;
    case EM_GETMODIFY: return st.bModified;
    case EM_SETMODIFY: st.bModified = wParam != 0; return 0;
    // The box has one line, so the count is fixed and EM_LINELENGTH below gives the length of the
    // whole text, whatever position it is asked about.
    case EM_GETLINECOUNT: return 1;
    case EM_LINELENGTH: return static_cast<LRESULT>(st.model.Text().size());
    case EM_LIMITTEXT: st.model.SetLimit(static_cast<size_t>(wParam)); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(st.model.Limit());
    case EM_SETPASSWORDCHAR:
      st.chPassword = static_cast<char16_t>(wParam);
      EditRefresh(hwnd, st);
      return 0;
    case EM_GETPASSWORDCHAR: return st.chPassword;
    case EM_SETREADONLY: {
      // The read-only state lives in the window style alone, so the HasStyle tests in the key
      // handlers see the change at once.
      DWORD style = wParam ? (StyleOf(hwnd) | ES_READONLY) : (StyleOf(hwnd) & ~ES_READONLY);
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style));
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = EditTextArea(hwnd);
      return 0;
    default: return 0;
  }
}

// Text and font: the model holds the text, the window text follows it.
bool TextMessage(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (msg) {
    case WM_SETTEXT: *pResult = SetText(hwnd, st, lParam); return true;
    case WM_GETTEXT: *pResult = GetText(st, wParam, lParam); return true;
    case WM_GETTEXTLENGTH: *pResult = static_cast<LRESULT>(st.model.Text().size()); return true;
    case WM_SETFONT:
      st.hFont = reinterpret_cast<HFONT>(wParam);
      // Character widths change with the font, so the scroll position has to be worked out again
      // for the caret.
      ScrollToCaret(hwnd, st);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      *pResult = 0;
      return true;
    case WM_GETFONT: *pResult = reinterpret_cast<LRESULT>(st.hFont); return true;
    default: return false;
  }
}

// The clipboard and undo commands, and the context menu that offers them.
bool CommandMessage(HWND hwnd, EditState& st, UINT msg, LPARAM lParam, LRESULT* pResult) {
  *pResult = 0;
  switch (msg) {
    case WM_COPY: EditCopy(hwnd, st); return true;
    case WM_CUT: EditCut(hwnd, st); return true;
    case WM_PASTE: EditPaste(hwnd, st); return true;
    case WM_CLEAR: EditClear(hwnd, st); return true;
    case WM_UNDO:
      EditUndo(hwnd, st);
      *pResult = TRUE;
      return true;
    case WM_CONTEXTMENU: EditContextMenu(hwnd, st, lParam); return true;
    default: return false;
  }
}

// The right button and Shift+F10 ask for the context menu, as the menu key
// does.
bool ContextMenuAsked(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_RBUTTONUP) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // WM_CONTEXTMENU carries screen coordinates, while the mouse message gave client ones.
    ClientToScreen(hwnd, &pt);
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
    // Reported as handled, since the default procedure would answer the button's release with a
    // second WM_CONTEXTMENU.
    return true;
  }
  if (msg == WM_SYSKEYDOWN && wParam == VK_F10 && Shift()) {
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
    return true;
  }
  return false;
}

// Keys, characters and the mouse; false for what the default answers.
bool InputMessage(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  *pResult = 0;
  switch (msg) {
    case WM_KEYDOWN: *pResult = KeyDown(hwnd, st, wParam); return true;
    case WM_CHAR: *pResult = Char(hwnd, st, wParam); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: *pResult = Mouse(hwnd, st, msg, lParam); return true;
    // Losing the capture for any reason ends the drag, so later moves without the button do not
    // select.
    case WM_CAPTURECHANGED: st.bDragging = false; return true;
    case WM_RBUTTONUP:
    case WM_SYSKEYDOWN: return ContextMenuAsked(hwnd, msg, wParam, lParam);
    case WM_SETCURSOR:
      // Outside the client area the default procedure chooses the cursor.
      if (LOWORD(lParam) != HTCLIENT) return false;
      SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
      *pResult = TRUE;
      return true;
    default: return false;
  }
}

// The window itself: its frame, focus, painting and size.
LRESULT WindowMessage(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Leaving the proposed rectangle as it is makes the client area cover the whole window, so the
    // border has to be painted inside it.
    case WM_NCCALCSIZE: return 0;
    case WM_GETDLGCODE: return DlgCode(hwnd, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    // Says that the background is dealt with, so nothing is erased before WM_PAINT and the text
    // does not flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintEdit(hwnd, st); return 0;
    case WM_SIZE: EditRefresh(hwnd, st); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT Handle(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The whole range stops here: a number in it that EditMessage does not know is answered 0 and
  // does not reach the default procedure.
  if (msg >= EM_GETSEL && msg <= EM_GETLIMITTEXT) return EditMessage(hwnd, st, msg, wParam, lParam);
  LRESULT result = 0;
  if (TextMessage(hwnd, st, msg, wParam, lParam, &result)) return result;
  if (CommandMessage(hwnd, st, msg, lParam, &result)) return result;
  if (InputMessage(hwnd, st, msg, wParam, lParam, &result)) return result;
  return WindowMessage(hwnd, st, msg, wParam, lParam);
}

// The text given at creation is the model's first text.
void Create(HWND, EditState& st, const CREATESTRUCTW* cs) {
  // The name can be a small integer resource id in place of a pointer, and reading that as text
  // would fault. The model is set directly, so creation sends no EN_CHANGE.
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) st.model.SetText(cs->lpszName);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<EditState>(hwnd, msg, wParam, lParam, Handle, Create);
}

}  // namespace

bool RegisterEditClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and a double click would not
  // select a word. No class cursor is set, because WM_SETCURSOR is answered with the I-beam.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = EditProc;
  wc.lpszClassName = WC_EDITW;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls
