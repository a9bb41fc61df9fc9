#include "bitmap/KivImageStreamDeviceWhole.h"

#include "bitmap/KivClippedImageStream.h"
#include "bitmap/KivImageStreamDeviceClip.h"
#include "bitmap/KivImageStreamDeviceMethod.h"

namespace Kiv::UX::UI::Bitmap {

RECT WholeImageArea(const WCHAR* pszOperation, IKivImageStream* pImageStream, const SImageStreamInfo& info,
                    const WCHAR* pszFailure) {
  KIV_DEVICE_REPORTS_AS(pszOperation);
  SDeviceRect rc = ImageDeviceRect(info.m_nWidth, info.m_nHeight);
  if (dynamic_cast<CKivClippedImageStream*>(pImageStream)) {
    RECT rcEnable{};
    POINT ptOrg{};
    HRESULT hrCall = pImageStream->GetEnableRect(&rcEnable);
    if (SUCCEEDED(hrCall)) hrCall = pImageStream->GetViewportOrg(&ptOrg);
    KIV_ASSERT(SUCCEEDED(hrCall), hrCall, pszFailure, hrCall);
    rc = IntersectDeviceRect(rc, ToDeviceRect(rcEnable, ptOrg));
  }
  return IsEmptyDeviceRect(rc) ? RECT{0, 0, 0, 0} : ToRect(rc);
}

}  // namespace Kiv::UX::UI::Bitmap
