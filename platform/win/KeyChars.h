#pragma once
// What a key press types on the layer's keyboard (a US layout), for
// TranslateMessage when the backend did not say. Internal to platform/win.

#include "platform/backend/InputEvent.h"
#include "platform/base/Types.h"

namespace kiv::platform::win {

// keys: the 256 key states (high bit down, low bit toggled); 0 for no character.
WCHAR CharForKey(UINT nVirtualKey, const BYTE* keys);

// Marks a key event whose character the windowing module derives itself.
using backend::kDeriveChar;

}  // namespace kiv::platform::win
