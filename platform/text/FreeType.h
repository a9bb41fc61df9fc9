#pragma once
// The process's FreeType library and the one lock that serialises every use
// of FreeType, fontconfig and the glyph caches. Text is drawn on the GUI
// thread, so one lock costs nothing and keeps FreeType's non-thread-safe
// faces out of trouble if another thread measures text.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace kiv::platform::text {

std::recursive_mutex& TextLock();

// Initialised on first use; null when FreeType cannot start. Call with
// TextLock held.
FT_Library FreeTypeLibrary();

}  // namespace kiv::platform::text
