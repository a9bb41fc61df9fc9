#pragma once
// The list view control in report style: columns with a header, rows with
// sub-item texts, single selection, full-row select, a vertical scroll bar,
// and the notifications NM_CLICK, NM_DBLCLK, NM_RCLICK, NM_RETURN,
// LVN_ITEMCHANGED, LVN_DELETEITEM and LVN_DELETEALLITEMS.

namespace kiv::platform::controls {

bool RegisterListViewClass();

}  // namespace kiv::platform::controls
