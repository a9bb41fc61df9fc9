#pragma once
// Font files opened once per process: every size and every font object of a
// file shares one FreeType face (each instance activates its own size).

#include <string>

#include "platform/text/FreeType.h"

namespace kiv::platform::text {

// The face of the file's collection entry, opened on first use and kept for
// the process's life; null when the file cannot be opened. Call with
// TextLock held.
FT_Face OpenFaceFile(const std::string& sPath, int nIndex);

}  // namespace kiv::platform::text
