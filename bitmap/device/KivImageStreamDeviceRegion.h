#pragma once
// The frame of the fill and the alpha inversion: the destination locked and
// its information read; then, per destination enable rectangle, the given
// rectangle cut to that enable rectangle and to the image, in pixel-buffer
// coordinates. Empty cuts are skipped. Failures are reported in the name of
// pszOperation and thrown; the stream is unlocked on every way out.

#include <functional>

#include "bitmap/IKivImageStream.h"

namespace Kiv::UX::UI::Bitmap {

using EnabledRegionFn = std::function<void(const SImageStreamInfo& info, BYTE* pPixel, const RECT& rc)>;

void ForEachEnabledRegion(const WCHAR* pszOperation, IKivImageStream* pDesImageStream, const RECT& rc,
                          const EnabledRegionFn& fn);

}  // namespace Kiv::UX::UI::Bitmap
