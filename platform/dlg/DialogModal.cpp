// Modal dialogs: the owner is disabled and a loop of the dialog's own runs
// until EndDialog, nested inside whatever loop is running. A loop that can
// no longer be answered ends as a close would (IDCANCEL): when the window
// system destroyed the dialog's window, or when its owner is destroyed or is
// a modal dialog that ended meanwhile (closed from inside this loop), so
// that the owner's own loop returns once this one has.

#include "platform/base/Errors.h"
#include "platform/dlg/DialogApi.h"
#include "platform/dlg/DialogState.h"

namespace dlg = kiv::platform::dlg;

namespace {

bool Ended(HWND hDlg) {
  dlg::DialogState* st = dlg::FindDialog(hDlg);
  return !st || st->bEnded;
}

bool CannotGoOn(HWND hDlg, HWND hOwner) {
  if (kiv::platform::win::NativeWindowGone(hDlg)) return true;
  if (!hOwner) return false;
  const dlg::DialogState* owner = dlg::FindDialog(hOwner);
  return !IsWindow(hOwner) || (owner && owner->bModal && owner->bEnded);
}

// False when the loop must stop without a result: WM_QUIT (posted again for
// the loop outside) or a queue that cannot deliver.
bool RunLoop(HWND hDlg, HWND hOwner) {
  while (!Ended(hDlg)) {
    if (CannotGoOn(hDlg, hOwner)) {
      EndDialog(hDlg, IDCANCEL);
      break;
    }
    MSG msg;
    BOOL r = kiv::platform::win::ModalGetMessage(&msg, hOwner ? hOwner : hDlg, MSGF_DIALOGBOX, hDlg);
    if (r == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (r == -1) return false;
    if (!IsDialogMessageW(hDlg, &msg) && !kiv::platform::dlg::PreTranslateDialogMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

}  // namespace

namespace kiv::platform::dlg {

bool PreTranslateDialogMessage(MSG* pMsg) {
  if (!pMsg || !pMsg->hwnd) return false;
  HWND root = GetAncestor(pMsg->hwnd, GA_ROOT);
  return root && FindDialog(root) && IsDialogMessageW(root, pMsg);
}

}  // namespace kiv::platform::dlg

INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HWND owner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
  HWND hDlg = dlg::CreateFromTemplate(hInstance, hDialogTemplate, owner, lpDialogFunc, dwInitParam, true);
  if (!hDlg) return -1;
  bool bOwnerWasEnabled = owner && IsWindowEnabled(owner);
  if (bOwnerWasEnabled) {
    EnableWindow(owner, FALSE);
    if (dlg::DialogState* st = dlg::FindDialog(hDlg)) st->hwndDisabledOwner = owner;  // EndDialog enables it
  }
  if (!Ended(hDlg)) {
    ShowWindow(hDlg, SW_SHOWNORMAL);
    SetForegroundWindow(hDlg);
  }
  bool bFinished = RunLoop(hDlg, owner);
  kiv::platform::win::MarkModalLoop(hDlg, false);
  dlg::DialogState* st = dlg::FindDialog(hDlg);
  INT_PTR result = bFinished && st ? st->nResult : -1;
  // A loop that stopped without EndDialog (WM_QUIT, the dialog destroyed)
  // leaves the owner to enable here.
  if (bOwnerWasEnabled && (!st || st->hwndDisabledOwner)) {
    if (st) st->hwndDisabledOwner = nullptr;
    EnableWindow(owner, TRUE);
  }
  if (owner && IsWindow(owner) && IsWindowVisible(owner)) SetForegroundWindow(owner);
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  return result;
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
  const dlg::DialogTemplate* t = dlg::FindDialogTemplate(hInstance, lpTemplateName);
  return t ? DialogBoxIndirectParamW(hInstance, t, hWndParent, lpDialogFunc, dwInitParam) : -1;
}
