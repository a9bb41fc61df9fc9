// A menu's loop ends without a choice when its owner is destroyed, hidden
// or disabled, when the owner gets WM_CANCELMODE, and when the program loses
// the activation to another program's window; not when the focus or the
// activation moves among the program's own windows. WM_QUIT ends it too
// (RunMenuLoop). The owner's state counts from the loop's start: a popup
// menu of a hidden window (a notification icon's) runs as usual.

#include "platform/menu/MenuTrack.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowMenuBar.h"

namespace kiv::platform::menu {
namespace {

bool OwnerEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) && IsWindowEnabled(GetAncestor(hwnd, GA_ROOT)); }

}  // namespace

void NoteOwner(MenuTrack& t) {
  t.bOwnerShown = IsWindowVisible(t.hwndOwner) != FALSE;
  t.bOwnerEnabled = OwnerEnabled(t.hwndOwner);
}

bool OwnerLetGo(const MenuTrack& t) {
  if (!IsWindow(t.hwndOwner)) return true;
  if (t.bOwnerShown && !IsWindowVisible(t.hwndOwner)) return true;
  return t.bOwnerEnabled && !OwnerEnabled(t.hwndOwner);
}

// From a message sent while the loop waits (the window system's, another
// window's), the loop hears of its end by the message posted here.
void Dismiss(MenuTrack& t) {
  if (t.bDone) return;
  t.bDone = true;
  if (t.hwndCapture) PostMessageW(t.hwndCapture, WM_NULL, 0, 0);
}

void ProgramDeactivated() {
  if (MenuTrack* t = CurrentTrack()) Dismiss(*t);
}

void CancelMenuOf(HWND hwnd) {
  MenuTrack* t = CurrentTrack();
  if (t && (t->hwndOwner == hwnd || IsChild(hwnd, t->hwndOwner))) Dismiss(*t);
}

}  // namespace kiv::platform::menu
