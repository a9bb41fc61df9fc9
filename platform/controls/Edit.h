#pragma once
// The single-line edit box ("Edit"): typing, Backspace, Delete, Home, End
// and the arrows (with Shift extending the selection, with Ctrl by words),
// mouse placement and dragging, the clipboard (WM_COPY, WM_CUT, WM_PASTE,
// WM_CLEAR and their keys), one level of undo, the context menu (right
// click, Shift+F10, the menu key), ES_PASSWORD with EM_SETPASSWORDCHAR,
// ES_READONLY, scrolling to keep the caret in view, EN_UPDATE and EN_CHANGE
// to the parent on every change of the text (WM_SETTEXT included).

namespace kiv::platform::controls {

bool RegisterEditClass();

}  // namespace kiv::platform::controls
