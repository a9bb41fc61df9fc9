#pragma once
// CKivUIImageFade: the short cross-fade of a control's background image into
// the image of its next state, run by the control's window frame.

#include <memory>

#include "bitmap/IKivImageStream.h"
#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIImageFade {
 public:
  CKivUIImageFade() = delete;

  // Fades pPanel's background image into pImage; *pnAnimationId gets the
  // frame's id of the fade, and only when it started.
  static HRESULT Start(IKivUIPanel* pPanel, std::shared_ptr<Bitmap::IKivImageStream> pImage, UINT* pnAnimationId);
  // Stops the fade *pnAnimationId names, if any; the id is forgotten before
  // the frame is asked, so a failed stop is never tried again.
  static HRESULT Stop(IKivUIPanel* pPanel, UINT* pnAnimationId);
};

}  // namespace Kiv::UX::UI::Panel
