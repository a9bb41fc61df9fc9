#pragma once
// What the source files of CKivUIPanelResourceManager share: the record's
// file name and the built-in images' bytes.

#include "diagnostics/KivMethod.h"
#include "platform/base/Types.h"

#undef KIV_LOG_SOURCE_FILE
#define KIV_LOG_SOURCE_FILE "KivUIPanelResourceManager"
#define KIV_LOG_NAMESPACE Kiv::UX::UI::Panel

namespace Kiv::UX::UI::Panel::ResourceManager {

// The menu item arrow: a 16 x 24 PNG, a black right-pointing triangle on
// transparent white.
const BYTE* ArrowPngBytes();
int ArrowPngLength();

}  // namespace Kiv::UX::UI::Panel::ResourceManager
