/*
 * Fills the enabled portion of a rectangle with one colour. ForEachEnabledRegion hands the
 * callback a region in pixel-buffer coordinates, and RegionFill draws it directly or in bands. A
 * failed fill leaves the callback as an exception, which KIV_CATCH turns into the returned
 * HRESULT.
 */
#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/device/KivImageStreamDeviceRegion.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/pool/KivImageBandOperations.h"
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
    // Reached only when nothing above has thrown.
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStreamDevice::RegionFill(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pRect,
                                          const DWORD* pColor, const BlendInfo* pBlendInfo) {
  // Each region is judged by its own area, so one call may fill some regions directly and split
  // others.
  if (IsNeverSplit(*pRect)) return FillImageRect(pDesInfo, pDesPixel, pRect, pColor, pBlendInfo);
  return FillImageBands(BandContext(), *pDesInfo, pDesPixel, *pRect, *pColor, *pBlendInfo);
}

}  // namespace Kiv::UX::UI::Bitmap
