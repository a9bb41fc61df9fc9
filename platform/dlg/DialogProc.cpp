// The dialog window class: DefDlgProcW asks the dialog procedure first and
// otherwise gives the dialog manager's default handling.

#include <utility>

#include "platform/base/Errors.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dlg/DialogApi.h"
#include "platform/dlg/DialogState.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"

namespace kiv::platform::dlg {

const WCHAR kDialogClass[] = u"#32770";

namespace {

// Read afresh for each message, so a procedure replaced through DWLP_DLGPROC gets the very next
// one.
DLGPROC ProcOf(HWND hDlg) { return reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hDlg, DWLP_DLGPROC)); }

// Messages whose dialog-procedure result is the message's result itself.
bool ReturnsProcResult(UINT msg) {
  // For these messages the return value is itself the answer, such as the brush for a WM_CTLCOLOR
  // message. For others a nonzero return only means "handled" and the answer is in DWLP_MSGRESULT.
  return msg == WM_INITDIALOG || msg == WM_QUERYDRAGICON || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) ||
         msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM;
}

HWND FirstTabItem(HWND hDlg) { return GetNextDlgTabItem(hDlg, nullptr, FALSE); }

LRESULT DefId(HWND hDlg, const DialogState& st) {
  // The id goes in the low word and DC_HASDEFID in the high word, so the plain 0 at the end tells
  // the caller that there is no default button.
  if (st.nDefId) return MAKELRESULT(st.nDefId, DC_HASDEFID);
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return MAKELRESULT(GetDlgCtrlID(h), DC_HASDEFID);
  return 0;
}

void SetDefId(HWND hDlg, DialogState& st, WORD nId) {
  // Moves the default look from the old button to the new one. Controls that report neither button
  // code are left alone, and a button that is already the default keeps its style. Storing id 0
  // sends DefId back to its scan of the children.
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    LRESULT code = SendMessageW(h, WM_GETDLGCODE, 0, 0);
    bool bIt = GetDlgCtrlID(h) == nId;
    if ((code & DLGC_DEFPUSHBUTTON) && !bIt) SendMessageW(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if ((code & DLGC_UNDEFPUSHBUTTON) && bIt) SendMessageW(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
  st.nDefId = nId;
}

// The control that had the focus when the dialog was left, else the first
// tab stop, else the dialog itself.
void RestoreFocus(HWND hDlg, const DialogState& st) {
  // The remembered handle may be stale: a control that was destroyed, moved to another parent or
  // disabled since then is passed over.
  HWND target =
      st.hwndFocus && IsChild(hDlg, st.hwndFocus) && IsWindowEnabled(st.hwndFocus) ? st.hwndFocus : FirstTabItem(hDlg);
  if (!target) target = hDlg;
  // With no tab stop the target is the dialog itself, which already has the focus during
  // WM_SETFOCUS; the test keeps it from being set again from inside its own handler.
  if (GetFocus() != target) SetFocus(target);
}

LRESULT NextControl(HWND hDlg, WPARAM wParam, LPARAM lParam) {
  // A nonzero low word of lParam means that wParam is the control's handle. Otherwise wParam is a
  // direction from the current focus: 0 for the next tab stop, nonzero for the previous one.
  HWND target =
      LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0 ? TRUE : FALSE);
  FocusControl(target);
  return 0;
}

}  // namespace

LRESULT DefaultDialogMessage(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* st = FindDialog(hDlg);
  // There is no record before MakeDialog or after DropDialog, so such messages get plain window
  // handling.
  if (!st) return DefWindowProcW(hDlg, msg, wParam, lParam);
  switch (msg) {
    case WM_CLOSE:
      // Closing only posts the command a Cancel button would send; the dialog stays until its
      // procedure answers with EndDialog. The lParam is null when there is no such button.
      PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
      return 0;
    case WM_ERASEBKGND: {
      RECT rc;
      GetClientRect(hDlg, &rc);
      FillRect(reinterpret_cast<HDC>(wParam), &rc, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
      return 1;
    }
    case WM_SETFOCUS: RestoreFocus(hDlg, *st); return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // A focus outside the dialog is not recorded, so the last known child stays remembered.
        if (focus && IsChild(hDlg, focus)) st->hwndFocus = focus;
      } else {
        RestoreFocus(hDlg, *st);
      }
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) {
        // Hiding, which EndDialog also does, can take the focus away, so it is saved here as on
        // deactivation.
        HWND focus = GetFocus();
        if (focus && IsChild(hDlg, focus)) st->hwndFocus = focus;
      }
      return DefWindowProcW(hDlg, msg, wParam, lParam);
    case WM_NEXTDLGCTL: return NextControl(hDlg, wParam, lParam);
    case DM_GETDEFID: return DefId(hDlg, *st);
    case DM_SETDEFID: SetDefId(hDlg, *st, static_cast<WORD>(wParam)); return TRUE;
    case WM_NCDESTROY: {
      // DropDialog destroys the record behind st, so the font handle is copied out first and st
      // must not be used afterwards. The child windows are gone by WM_NCDESTROY, so no control
      // still draws with the font.
      HFONT font = st->hFont;
      DropDialog(hDlg);
      if (font) DeleteObject(font);
      return DefWindowProcW(hDlg, msg, wParam, lParam);
    }
    default: return DefWindowProcW(hDlg, msg, wParam, lParam);
  }
}

}  // namespace kiv::platform::dlg

namespace dlg = kiv::platform::dlg;

LRESULT DefDlgProcW(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (DLGPROC proc = dlg::FindDialog(hDlg) ? dlg::ProcOf(hDlg) : nullptr) {
    // Cleared so that a procedure which returns TRUE without setting a result answers 0, not the
    // value left by an earlier message.
    SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
    INT_PTR handled = proc(hDlg, msg, wParam, lParam);
    if (handled) {
      if (dlg::ReturnsProcResult(msg)) return handled;
      return IsWindow(hDlg) ? GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) : 0;
    }
    if (!IsWindow(hDlg)) return 0;  // the procedure destroyed its dialog
  }
  return dlg::DefaultDialogMessage(hDlg, msg, wParam, lParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  dlg::DialogState* st = dlg::FindDialog(hDlg);
  if (!st) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Only marks the end: RunLoop sees the flag on its next test, and DialogBoxIndirectParamW then
  // reads nResult and destroys the window. A dialog without such a loop is merely hidden.
  st->bEnded = true;
  st->nResult = nResult;
  // The owner is enabled before the dialog hides, so that it inherits the
  // activation; still disabled, it would be skipped for the next top-level
  // window (an inspector beside it, say).
  if (HWND owner = std::exchange(st->hwndDisabledOwner, nullptr)) EnableWindow(owner, TRUE);
  ShowWindow(hDlg, SW_HIDE);
  return TRUE;
}

namespace kiv::platform::dlg {

bool EnsureDialogClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = DefDlgProcW;
  // Room for the DWLP_ slots that DefDlgProcW reads and writes in each window.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kDialogClass;
  if (RegisterClassExW(&wc)) return true;
  // Finding the class already registered counts as success, so this can be called before every
  // dialog.
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::dlg
