#pragma once
// The test application's own module resources (main and about dialogs, main
// menu, icon, about string), registered in the program's "main" module.

#include <vector>

#include "platform/base/Types.h"

namespace kiv::testapp {

// Registers the resources once; later calls only report the first result.
// Called before the first dialog is built, so that the registration cannot
// be left out of a program that links the application as a library.
bool RegisterTestKivUIResources();

// The binary template of menu 134.
const std::vector<BYTE>& MainMenuTemplate();

}  // namespace kiv::testapp
