/*
 * Blends a source image that an inner client rectangle divides into parts. Both public methods
 * build the parts in a local array and leave locking, clipping and drawing to BlendParts; they
 * differ in the flag they give CutNineParts.
 */
#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/device/KivImageStreamDeviceNinePart.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

namespace {

bool IsSameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

HRESULT CKivImageStreamDevice::ImageStreamBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect,
                                                IKivImageStream* pSrcImageStream, const RECT* pImageRect,
                                                const RECT* pClientRect, const BlendInfo* pBlendInfo) {
  KIV_METHOD(CKivImageStreamDevice, ImageStreamBlend);
  try {
    SDevicePart parts[kNineParts];
    int nParts = 1;
    // Equal rectangles leave no border to cut: with both at (0, 0, 32, 32) the whole image is one
    // part, stretched to pDesRect if the sizes differ. A difference of one pixel on one edge is
    // enough to take the other branch.
    if (IsSameRect(*pImageRect, *pClientRect)) {
      parts[0] = SDevicePart{ToDeviceRect(*pDesRect), ToDeviceRect(*pImageRect)};
    } else {
      nParts = CutNineParts(*pDesRect, *pImageRect, *pClientRect, true, parts);
    }
    // Only the first nParts entries are passed on, as the rest of the array is uninitialised.
    hr = BlendParts(kivFunction_, pDesImageStream, pSrcImageStream, parts, nParts, *pBlendInfo);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStreamDevice::ImageStreamFrameBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect,
                                                     IKivImageStream* pSrcImageStream, const RECT* pImageRect,
                                                     const RECT* pClientRect, const BlendInfo* pBlendInfo) {
  KIV_METHOD(CKivImageStreamDevice, ImageStreamFrameBlend);
  try {
    SDevicePart parts[kNineParts];
    // Equal image and client rectangles get no shortcut here; they are cut like others.
    const int nParts = CutNineParts(*pDesRect, *pImageRect, *pClientRect, false, parts);
    hr = BlendParts(kivFunction_, pDesImageStream, pSrcImageStream, parts, nParts, *pBlendInfo);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
