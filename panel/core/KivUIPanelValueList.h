#pragma once
// Value lists of global states: values separated by spaces, where runs of
// spaces separate like one and no empty value arises. Values compare
// exactly, case included.

#include <vector>

#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel::ValueList {

// The values in list order, repeats kept; null gives none.
std::vector<CStringA> Split(const char* psList);
// Whether the value equals one of the list's values; null matches nothing.
bool Contains(const char* psList, const char* psValue);

}  // namespace Kiv::UX::UI::Panel::ValueList
