#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/device/KivImageStreamDeviceRegion.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

HRESULT CKivImageStreamDevice::ImageStreamRegionFill(IKivImageStream* pDesImageStream, const RECT* pRect,
                                                     const DWORD* pColor, const BlendInfo* pBlendInfo) {
  KIV_METHOD(CKivImageStreamDevice, ImageStreamRegionFill);
  try {
    ForEachEnabledRegion(
        kivFunction_, pDesImageStream, *pRect, [&](const SImageStreamInfo& info, BYTE* pPixel, const RECT& rc) {
          KIV_ASSERT_HR(RegionFill(&info, pPixel, &rc, pColor, pBlendInfo), u"RegionFill() failed.[0x%08X]");
        });
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
