#pragma once
// What the source files of CKivUIPanelResourceManager share: the built-in
// images' bytes.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel::ResourceManager {

// The menu item arrow: a 16 x 24 PNG, a black right-pointing triangle on
// transparent white.
const BYTE* ArrowPngBytes();
int ArrowPngLength();

}  // namespace Kiv::UX::UI::Panel::ResourceManager
