#pragma once
// The method shape for the source files over which CKivUIPanelSystemObject
// is split: every record names the class's one source file.

#include "diagnostics/KivMethod.h"

#undef KIV_LOG_SOURCE_FILE
#define KIV_LOG_SOURCE_FILE "KivUIPanelSystemObject"
#define KIV_LOG_NAMESPACE Kiv::UX::UI::Panel
