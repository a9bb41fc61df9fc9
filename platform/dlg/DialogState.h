#pragma once
// The dialog manager's record of each dialog window. Internal to platform/dlg.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform::dlg {

struct DialogState {
  bool bModal = false;
  bool bEnded = false;
  INT_PTR nResult = 0;
  HWND hwndDisabledOwner = nullptr;  // the owner a modal loop disabled, until the dialog ends
  HWND hwndFocus = nullptr;          // the control that had the focus when the dialog was left
  WORD nDefId = 0;                   // DM_SETDEFID; 0: the first default push button, else IDOK
  HFONT hFont = nullptr;             // made from the template, deleted with the dialog
  SIZE base{8, 16};                  // dialog base units in pixels
};

// Null for a window that is no dialog.
DialogState* FindDialog(HWND hwnd);
DialogState& MakeDialog(HWND hwnd);
void DropDialog(HWND hwnd);

// Registers the dialog window class ("#32770") on first use.
bool EnsureDialogClass();
extern const WCHAR kDialogClass[];

struct DialogTemplate;
// Creates the dialog and its controls and sends WM_INITDIALOG; shown at once
// when the template has WS_VISIBLE.
HWND CreateFromTemplate(HINSTANCE hInstance, const DialogTemplate* t, HWND hParent,
                        INT_PTR(CALLBACK* proc)(HWND, UINT, WPARAM, LPARAM), LPARAM lParam, bool bModal);

// Moves the focus to a control as the dialog keyboard does: an edit box
// (DLGC_HASSETSEL) gets all its text selected.
void FocusControl(HWND hwndCtl);

}  // namespace kiv::platform::dlg
