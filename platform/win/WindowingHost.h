#pragma once
// The windowing module's way to its backend: the backend in force, with the
// windowing module registered as its host (what the backend asks of the
// windows, and where its input goes). Internal to platform/win.

#include "platform/backend/IBackend.h"

namespace kiv::platform::win {

backend::IBackend& Backend();

}  // namespace kiv::platform::win
