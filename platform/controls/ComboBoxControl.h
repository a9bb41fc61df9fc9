#pragma once
// The combo box control: a drop-down with an edit field (CBS_DROPDOWN) or a
// drop-down list (CBS_DROPDOWNLIST), sorted with CBS_SORT; its list drops as
// a popup window below the field. The window keeps the field's height; the
// height it is given is the room of the list.

namespace kiv::platform::controls {

bool RegisterComboBoxClass();

}  // namespace kiv::platform::controls
