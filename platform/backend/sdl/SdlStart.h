#pragma once
// The factory that Backend.cpp holds as "sdl".

#include "platform/backend/Backend.h"

namespace kiv::platform::backend::sdl {

// The SDL backend, or null and why not (with a message on stderr when SDL
// was asked for, or failed) when SDL cannot run here.
BackendMade CreateSdlBackend();

}  // namespace kiv::platform::backend::sdl
