#pragma once
// The method shape for the source files over which CKivUIPanel is split:
// every record names the class's one source file, KivUIPanel.

#include "diagnostics/KivMethod.h"

#undef KIV_LOG_SOURCE_FILE
#define KIV_LOG_SOURCE_FILE "KivUIPanel"
#define KIV_LOG_NAMESPACE Kiv::UX::UI::Panel
