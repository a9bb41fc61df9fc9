/*
 * Multiplies the colour bytes of a 32-bpp image by their alpha, in place, which is the form
 * layered windows expect for per-pixel alpha. The format is checked before the pixels are locked,
 * and the area is checked against the row layout before anything is written.
 */
#include "bitmap/IKivImageStream.h"
#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/device/KivImageStreamDeviceWhole.h"
#include "bitmap/pixels/KivImageRect.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

namespace {

// The division drops the fraction: a colour of 200 with alpha 128 becomes 25600 / 255 = 100. Alpha
// 255 leaves the pixel as it is and alpha 0 clears its colours. A second pass would darken again,
// here to 50, so an image must be converted once.
void PremultiplyAlpha(const SImageStreamInfo& info, BYTE* pPixel, const RECT& rc) {
  for (LONG y = rc.top; y < rc.bottom; ++y) {
    BYTE* p = pPixel + static_cast<ptrdiff_t>(y) * info.m_nStride + static_cast<ptrdiff_t>(rc.left) * 4;
    for (LONG x = rc.left; x < rc.right; ++x, p += 4) {
      const int a = p[3];
      p[0] = static_cast<BYTE>(p[0] * a / 255);
      p[1] = static_cast<BYTE>(p[1] * a / 255);
      p[2] = static_cast<BYTE>(p[2] * a / 255);
    }
  }
}

}  // namespace

// The whole image, whatever its enable rectangles and viewport origin.
HRESULT CKivImageStreamDevice::ConvertToLayeredWindowImage(IKivImageStream* pImageStream) {
  KIV_METHOD(CKivImageStreamDevice, ConvertToLayeredWindowImage);
  try {
    KIV_ASSERT_POINTER(pImageStream);
    SImageStreamInfo info{};
    KIV_ASSERT_HR(pImageStream->GetImageInfo(&info), u"pImageStream->GetImageInfo() failed.[0x%08X]");
    KIV_ASSERT(info.m_PixelFormat.m_nBpp == 32, E_INVALIDARG, u"bpp is not 32.");
    CKivImageLockGuard lock;
    BYTE* pPixel = nullptr;
    KIV_ASSERT_HR(lock.Lock(pImageStream, &pPixel), u"pImageStream->LockImage() failed.[0x%08X]");
    const RECT rcArea =
        WholeImageArea(kivFunction_, pImageStream, info, u"pImageStream->GetEnableRect() failed.[0x%08X]");
    // An empty area skips the layout check and still succeeds, since the loops then run over no
    // rows.
    KIV_ASSERT(!RectHasArea(rcArea) || IsImageLayoutValid(info, 4, rcArea), E_INVALIDARG,
               u"The image's rows cannot hold its width.");
    PremultiplyAlpha(info, pPixel, rcArea);
    KIV_WARNING_HR(lock.Unlock(), u"pImageStream->UnlockImage() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
