#pragma once
// The whole-image rectangle of the operations that ignore enable rectangles
// and viewport origins (merge, layered-window conversion), in pixel-buffer
// coordinates. A clipped view may reach beyond its parent at the left and
// top, where it has no pixels; its enable area, which lies inside the
// parent, then bounds it.

#include "bitmap/IKivImageStream.h"

namespace Kiv::UX::UI::Bitmap {

// Reports a failure with pszFailure (one %08X for the code) in the name of pszOperation.
RECT WholeImageArea(const WCHAR* pszOperation, IKivImageStream* pImageStream, const SImageStreamInfo& info,
                    const WCHAR* pszFailure);

}  // namespace Kiv::UX::UI::Bitmap
