/*
 * Runs a drawing callback over the parts of a rectangle that the destination's enable rectangles
 * and the image let through. The cuts are all collected before the first callback, so that the
 * next one is known and its rows can be requested early. The lock spans the callbacks, since they
 * write through the locked pointer.
 */
#include "bitmap/device/KivImageStreamDeviceRegion.h"

#include <vector>

#include "bitmap/device/KivImageStreamDeviceClip.h"
#include "bitmap/device/KivImageStreamDeviceEnableIndices.h"
#include "bitmap/device/KivImageStreamDevicePrefetch.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

void ForEachEnabledRegion(const WCHAR* pszOperation, IKivImageStream* pDesImageStream, const RECT& rc,
                          const EnabledRegionFn& fn) {
  KIV_REPORTS_AS(pszOperation);
  KIV_ASSERT_POINTER(pDesImageStream);
  CKivImageLockGuard desLock;
  BYTE* pDesPixel = nullptr;
  KIV_ASSERT_HR(desLock.Lock(pDesImageStream, &pDesPixel), u"pDesImageStream->LockImage() failed.[0x%08X]");
  SImageStreamInfo desInfo{};
  KIV_ASSERT_HR(pDesImageStream->GetImageInfo(&desInfo), u"pDesImageStream->GetImageInfo() failed.[0x%08X]");
  int nCount = 0;
  KIV_ASSERT_HR(pDesImageStream->GetEnableRectCount(&nCount), u"pDesImageStream->GetEnableRectCount() failed.[0x%08X]");
  const SDeviceRect rcImage = ImageDeviceRect(desInfo.m_nWidth, desInfo.m_nHeight);
  POINT ptOrg{};  // stays as it is for the whole operation
  KIV_ASSERT_HR(pDesImageStream->GetViewportOrg(&ptOrg), u"pDesImageStream->GetViewportOrg() failed.[0x%08X]");
  const SDeviceRect rcLogical = ToDeviceRect(rc);
  std::vector<RECT> cuts;
  for (const RECT& rcEnable : EnableRectsToVisit(pszOperation, pDesImageStream, nCount, &rcLogical, 1)) {
    // Both logical rectangles are moved by the origin before being cut to the image. With origin
    // (10,10), rc (0,0,100,100), enable rectangle (50,50,200,200) and an 80 by 80 image, the cut
    // is (60,60,80,80).
    const SDeviceRect rcCut =
        IntersectDeviceRect(IntersectDeviceRect(ToDeviceRect(rc, ptOrg), ToDeviceRect(rcEnable, ptOrg)), rcImage);
    if (!IsEmptyDeviceRect(rcCut)) cuts.push_back(ToRect(rcCut));
  }
  for (size_t i = 0; i < cuts.size(); ++i) {
    // The last cut has no successor to request.
    if (i + 1 < cuts.size()) PrefetchRect(desInfo, pDesPixel, cuts[i + 1]);  // while this one is drawn
    fn(desInfo, pDesPixel, cuts[i]);
  }
}

}  // namespace Kiv::UX::UI::Bitmap
