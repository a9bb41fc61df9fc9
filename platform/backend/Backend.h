#pragma once
// The backend in force, chosen once at first use: KIV_PLATFORM=headless or
// sdl; sdl (or no setting) needs a registered SDL backend and a display,
// otherwise the headless backend is used.

#include <functional>
#include <memory>

#include "platform/backend/IBackend.h"

namespace kiv::platform::backend {

IBackend& CurrentBackend();

// Backends other than headless register a factory during static
// initialisation; a factory returns null when it cannot run (no display).
using BackendFactory = std::function<std::unique_ptr<IBackend>()>;
void RegisterBackendFactory(const char* pszName, BackendFactory factory);

}  // namespace kiv::platform::backend
