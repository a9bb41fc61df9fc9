/*
 * Replaces each alpha byte a with 255 - a in the enabled portion of a rectangle and leaves the
 * colour bytes alone, so a second run restores the first.
 */
#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/device/KivImageStreamDeviceRegion.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

namespace {

void InvertAlpha(const SImageStreamInfo& info, BYTE* pPixel, const RECT& rc) {
  // Four bytes per pixel: top 2, left 3 and a stride of 400 start at byte 2 * 400 + 3 * 4 = 812.
  BYTE* pRow = pPixel + static_cast<ptrdiff_t>(rc.top) * info.m_nStride + static_cast<ptrdiff_t>(rc.left) * 4;
  for (LONG y = rc.top; y < rc.bottom; ++y, pRow += info.m_nStride) {
    for (LONG x = 0; x < rc.right - rc.left; ++x) pRow[x * 4 + 3] = static_cast<BYTE>(255 - pRow[x * 4 + 3]);
  }
}

}  // namespace

// Small and never split: the calling thread does the work.
HRESULT CKivImageStreamDevice::ImageStreamRegionInvertAlpha(IKivImageStream* pDesImageStream, const RECT* pRect) {
  KIV_METHOD(CKivImageStreamDevice, ImageStreamRegionInvertAlpha);
  try {
    ForEachEnabledRegion(kivFunction_, pDesImageStream, *pRect,
                         [](const SImageStreamInfo& info, BYTE* pPixel, const RECT& rc) {
                           // Regions of a stream in another format are skipped without an error,
                           // and the method still returns S_OK.
                           if (IsSamePixelFormat(info.m_PixelFormat, g_PixelFormat32)) InvertAlpha(info, pPixel, rc);
                         });
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
