#pragma once
// DrawTextW on a render target: the layout, placement and drawing that the
// HDC entry point runs once it has resolved the device context.

#include <string_view>

#include "platform/text/FontObject.h"
#include "platform/text/RenderTarget.h"

namespace kiv::platform::text {

// Lays out and draws (or, with DT_CALCRECT, measures into *prc) the text and
// returns DrawTextW's value. A null target or one without pixels only lays
// out.
int DrawTextOnTarget(const RenderTarget* pTarget, FontObject& font, std::u16string_view text, RECT* prc, UINT nFormat);

}  // namespace kiv::platform::text
