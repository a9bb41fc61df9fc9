#pragma once
// The SDL backend's start, which Backend.cpp calls for KIV_PLATFORM=sdl
// (or unset).

#include "platform/backend/Backend.h"

namespace kiv::platform::backend::sdl {

// The SDL backend, or null and why not (with a message on stderr when SDL
// was asked for, or failed) when SDL cannot run here.
BackendMade CreateSdlBackend();

}  // namespace kiv::platform::backend::sdl
