/*
 * Keeps one record per dialog window in a process-wide map that is never destroyed.
 */
#include "platform/dlg/DialogState.h"

#include <map>

#include "platform/base/NeverDestroyed.h"
#include "platform/controls/ControlDefs.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::dlg {
namespace {

std::map<HWND, DialogState>& Dialogs() {
  static kiv::platform::NeverDestroyed<std::map<HWND, DialogState>> m;
  return *m;
}

}  // namespace

// The pointer stays valid while other dialogs come and go, since map entries do not move, but ends
// with DropDialog for this window.
DialogState* FindDialog(HWND hwnd) {
  auto it = Dialogs().find(hwnd);
  return it == Dialogs().end() ? nullptr : &it->second;
}

DialogState& MakeDialog(HWND hwnd) { return Dialogs()[hwnd] = DialogState{}; }
void DropDialog(HWND hwnd) { Dialogs().erase(hwnd); }

void FocusControl(HWND hwndCtl) {
  if (!hwndCtl) return;
  SetFocus(hwndCtl);
  if (SendMessageW(hwndCtl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(hwndCtl, EM_SETSEL, 0, -1);
}

}  // namespace kiv::platform::dlg
