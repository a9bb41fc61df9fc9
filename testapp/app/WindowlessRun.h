#pragma once
// Whether the run that the command line asks for can go on where the program
// started. On a display its user sees the window and closes it. On the
// headless backend, asked for or run because no display could be used,
// nothing shows the window and no input can close it: only a run that ends
// by itself goes on (--seconds, --first-frame), any other ends at once and
// says why.

#include <string>

#include "platform/backend/BackendStart.h"
#include "testapp/app/StartupOptions.h"

namespace kiv::testapp {

// "" when the run can go on; otherwise why not, for the error output.
std::string WhyTheRunCannotGoOn(const SStartupOptions& options, const kiv::platform::backend::BackendStart& start);

}  // namespace kiv::testapp
