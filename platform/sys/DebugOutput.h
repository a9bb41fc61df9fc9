#pragma once
// Debugger output. Each text goes to the sink that a test installed, and to
// stderr (as UTF-8) while the environment variable KIV_DEBUG_OUTPUT is set.

#include <functional>
#include <string_view>

#include "platform/base/Types.h"

void OutputDebugStringW(LPCWSTR lpOutputString);
// The narrow text is UTF-8.
void OutputDebugStringA(LPCSTR lpOutputString);

namespace kiv::platform {
using DebugOutputSink = std::function<void(std::u16string_view)>;
// Installs the sink (an empty one removes it) and returns the one it replaces.
// The sink may be called from any thread, one text at a time.
DebugOutputSink SetDebugOutputSink(DebugOutputSink sink);
}  // namespace kiv::platform
