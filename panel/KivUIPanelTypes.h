#pragma once
// The property sets a panel keeps for its states and global states.

#include <map>
#include <vector>

#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

// Property name to value text, applied in the byte order of the names.
using PropertyMap = std::map<CStringA, CStringW>;
// Global-state name to value text; in a combination entry the value is a
// space-separated value list.
using GlobalStateMap = std::map<CStringA, CStringA>;
// Global-state name to the values defined for it.
using GlobalStateValuesMap = std::map<CStringA, std::vector<CStringA>>;

}  // namespace Kiv::UX::UI::Panel
