#pragma once
// Pixels of placed text: the opaque background, the glyphs, the font's
// underline and strike-out and the prefix underlines. Call with TextLock held.

#include "platform/text/FontObject.h"
#include "platform/text/RenderTarget.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextPlacement.h"

namespace kiv::platform::text {

void RenderText(const RenderTarget& target, FontObject& font, const TextLayout& layout, const TextPlacement& placement,
                UINT nFormat);

}  // namespace kiv::platform::text
