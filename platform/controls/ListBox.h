#pragma once
// The list box ("ListBox"): one column of text rows, sorted with LBS_SORT,
// one selected row (a click, the arrows, Home and End), LBN_SELCHANGE and
// LBN_DBLCLK with LBS_NOTIFY, item data, and scrolling by the wheel or to
// keep the selection in view.

namespace kiv::platform::controls {

bool RegisterListBoxClass();

}  // namespace kiv::platform::controls
