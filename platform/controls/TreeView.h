#pragma once
// The tree view control: items under parents with texts and item data,
// expansion with TVN_ITEMEXPANDING (the parent may fill the children then),
// selection with TVN_SELCHANGING and TVN_SELCHANGED, deletion with
// TVN_DELETEITEM for every item, NM_RCLICK and NM_DBLCLK, buttons and lines,
// a vertical scroll bar, mouse and keys.

namespace kiv::platform::controls {

bool RegisterTreeViewClass();

}  // namespace kiv::platform::controls
