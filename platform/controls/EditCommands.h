#pragma once
// The edit box's clipboard, undo and context-menu commands, which its
// messages, keys and menu items share. Internal to platform/controls.

#include "platform/base/Types.h"
#include "platform/controls/EditView.h"

namespace kiv::platform::controls {

// After the caret or the selection moved: scrolled to the caret, repainted.
void EditRefresh(HWND hwnd, EditState& st);
// After the text changed: also EN_UPDATE, then EN_CHANGE, to the parent.
void EditChanged(HWND hwnd, EditState& st);

// What each command can do now: a password box gives no text away, a
// read-only box takes none in, and nothing acts on what is not there.
struct EditAbilities {
  bool bUndo = false;
  bool bCut = false;
  bool bCopy = false;
  bool bPaste = false;
  bool bDelete = false;
  bool bSelectAll = false;
};
EditAbilities EditCan(HWND hwnd, const EditState& st);

void EditCopy(HWND hwnd, EditState& st);
// The selection goes only once the clipboard holds it.
void EditCut(HWND hwnd, EditState& st);
// The clipboard's text up to its first line break, as much as the limit
// lets in (EN_MAXTEXT when it cuts some off).
void EditPaste(HWND hwnd, EditState& st);
void EditClear(HWND hwnd, EditState& st);
void EditUndo(HWND hwnd, EditState& st);

// WM_CONTEXTMENU: the edit menu at the screen point (lParam -1: from the
// keyboard, at the middle of the box). The window may be gone afterwards.
void EditContextMenu(HWND hwnd, const EditState& st, LPARAM lParam);

}  // namespace kiv::platform::controls
