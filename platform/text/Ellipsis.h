#pragma once
// Shortening a line that is wider than its room with "...": at the end
// (DT_END_ELLIPSIS), after the last whole word that fits (DT_WORD_ELLIPSIS)
// or in the middle of a path, keeping the part after the last separator
// (DT_PATH_ELLIPSIS).

#include "platform/text/TextUnits.h"

namespace kiv::platform::text {

// The line unchanged when it fits or no ellipsis flag is set.
TextUnits ApplyEllipsis(const TextUnits& line, UINT nFormat, int nWidth, LinePlacer& placer);

}  // namespace kiv::platform::text
