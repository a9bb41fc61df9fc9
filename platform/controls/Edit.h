#pragma once
// The single-line edit box ("Edit"): typing, Backspace, Delete, Home, End
// and the arrows (with Shift extending the selection), mouse placement and
// dragging, ES_PASSWORD with EM_SETPASSWORDCHAR, ES_READONLY, scrolling to
// keep the caret in view, EN_UPDATE and EN_CHANGE to the parent on every
// change of the text (WM_SETTEXT included).

namespace kiv::platform::controls {

bool RegisterEditClass();

}  // namespace kiv::platform::controls
