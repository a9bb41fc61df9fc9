#pragma once
// CKivUIFocusImage: the frame image a control lays over a part of itself
// while it has the key focus (the whole button, a check mark's caption).

#include "bitmap/IKivImageStream.h"
#include "panel/IKivUIPanel.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIFocusImage {
 public:
  CKivUIFocusImage() = delete;

  // Blends the frame image psImageName of pPanel's resources over prc of
  // pTarget, as a layer.
  static HRESULT Draw(IKivUIPanel* pPanel, const char* psImageName, const RECT* prc, Bitmap::IKivImageStream* pTarget);
};

}  // namespace Kiv::UX::UI::Panel
