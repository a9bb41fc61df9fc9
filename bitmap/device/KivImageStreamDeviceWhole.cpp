/*
 * Works out the pixel area for whole-image operations: the image bounds, narrowed by the enable
 * rectangle when the stream is a clipped view. Other streams are not asked for their enable
 * rectangle.
 */
#include "bitmap/device/KivImageStreamDeviceWhole.h"

#include "bitmap/device/KivImageStreamDeviceClip.h"
#include "bitmap/stream/KivClippedImageStream.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

RECT WholeImageArea(const WCHAR* pszOperation, IKivImageStream* pImageStream, const SImageStreamInfo& info,
                    const WCHAR* pszFailure) {
  KIV_REPORTS_AS(pszOperation);
  SDeviceRect rc = ImageDeviceRect(info.m_nWidth, info.m_nHeight);
  if (dynamic_cast<CKivClippedImageStream*>(pImageStream)) {
    RECT rcEnable{};
    POINT ptOrg{};
    HRESULT hrCall = pImageStream->GetEnableRect(&rcEnable);
    // The origin is read only after the first call succeeded, so hrCall keeps the first failure.
    if (SUCCEEDED(hrCall)) hrCall = pImageStream->GetViewportOrg(&ptOrg);
    KIV_ASSERT(SUCCEEDED(hrCall), hrCall, pszFailure, hrCall);
    rc = IntersectDeviceRect(rc, ToDeviceRect(rcEnable, ptOrg));
  }
  // Every empty result, also one with crossed edges, becomes the same zero rectangle.
  return IsEmptyDeviceRect(rc) ? RECT{0, 0, 0, 0} : ToRect(rc);
}

}  // namespace Kiv::UX::UI::Bitmap
