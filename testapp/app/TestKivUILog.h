#pragma once
// The application's log holder "TestKivUI": settings "TestKivUI.log.xml" and
// error log "TestKivUI.log" beside the executable.

#include "diagnostics/LogManager.h"

namespace kiv::testapp {

Kiv::CLogManager& GetTestKivUILogManager();

}  // namespace kiv::testapp
