/*
 * Merges two images into a destination by a numbered operation and a percentage. The three streams
 * are locked, their descriptions and whole areas are read, and the raw pixels go through
 * MergeBlend to MergeImageBands together with the device's band context. All three locks are held
 * until the bands are done.
 */
#include "bitmap/IKivImageStream.h"
#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/device/KivImageStreamDeviceWhole.h"
#include "bitmap/pool/KivImageBandOperations.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

// An unknown merge operation, like a percent that is not a number from 0 to
// 100, is refused before anything is locked.
HRESULT CKivImageStreamDevice::MergeImageStream(IKivImageStream* pDesImageStream, IKivImageStream* pImageStream1,
                                                IKivImageStream* pImageStream2, int nMergeOperation, double dPercent) {
  KIV_METHOD(CKivImageStreamDevice, MergeImageStream);
  try {
    KIV_ASSERT_POINTER(pDesImageStream);
    KIV_ASSERT_POINTER(pImageStream1);
    KIV_ASSERT_POINTER(pImageStream2);
    // The percent is tested before the operation, so when both are wrong the failure names the
    // percent.
    KIV_ASSERT(IsValidMergePercent(dPercent), E_INVALIDARG, u"percent is invalid.(%f)", dPercent);
    KIV_ASSERT(IsKnownMergeOperation(nMergeOperation), E_INVALIDARG, u"nMergeOperation is invalid.(%d)",
               nMergeOperation);
    // The guards stand outside the single steps so that a failure in a later one, such as locking
    // the second source, still releases the streams already locked.
    CKivImageLockGuard desLock, lock1, lock2;
    BYTE *pDesPixel = nullptr, *pPixel1 = nullptr, *pPixel2 = nullptr;
    KIV_ASSERT_HR(desLock.Lock(pDesImageStream, &pDesPixel), u"pDesImageStream->LockImage() failed.[0x%08X]");
    KIV_ASSERT_HR(lock1.Lock(pImageStream1, &pPixel1), u"pImageStream1->LockImage() failed.[0x%08X]");
    KIV_ASSERT_HR(lock2.Lock(pImageStream2, &pPixel2), u"pImageStream2->LockImage() failed.[0x%08X]");
    SImageStreamInfo desInfo{}, info1{}, info2{};
    KIV_ASSERT_HR(pDesImageStream->GetImageInfo(&desInfo), u"pDesImageStream->GetImageInfo() failed.[0x%08X]");
    KIV_ASSERT_HR(pImageStream1->GetImageInfo(&info1), u"pImageStream1->GetImageInfo() failed.[0x%08X]");
    KIV_ASSERT_HR(pImageStream2->GetImageInfo(&info2), u"pImageStream2->GetImageInfo() failed.[0x%08X]");
    // The areas are in pixel-buffer coordinates, like the locked pointers they are used with.
    // Passing kivFunction_ makes a failure inside the helper appear under this operation's name.
    const RECT rcDes =
        WholeImageArea(kivFunction_, pDesImageStream, desInfo, u"pDesImageStream->GetEnableRect() failed.[0x%08X]");
    const RECT rc1 =
        WholeImageArea(kivFunction_, pImageStream1, info1, u"pImageStream1->GetEnableRect() failed.[0x%08X]");
    const RECT rc2 =
        WholeImageArea(kivFunction_, pImageStream2, info2, u"pImageStream2->GetEnableRect() failed.[0x%08X]");
    // The three rectangles go on as they are, without being compared here; a failure code from the
    // bands becomes the result of the whole call.
    KIV_ASSERT_HR(MergeBlend(&desInfo, pDesPixel, &rcDes, &info1, pPixel1, &rc1, &info2, pPixel2, &rc2, nMergeOperation,
                             dPercent),
                  u"MergeBlend() failed.[0x%08X]");
    lock1.Unlock();
    lock2.Unlock();
    desLock.Unlock();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The pointers are dereferenced without a test, so each information and rectangle pointer must be
// valid; MergeImageStream passes the addresses of its own locals.
HRESULT CKivImageStreamDevice::MergeBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                          const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                                          const SImageStreamInfo* pInfo2, const BYTE* pPixel2, const RECT* pRect2,
                                          int nMergeOperation, double dPercent) {
  return MergeImageBands(BandContext(), *pDesInfo, pDesPixel, *pDesRect, *pInfo1, pPixel1, *pRect1, *pInfo2, pPixel2,
                         *pRect2, nMergeOperation, dPercent);
}

}  // namespace Kiv::UX::UI::Bitmap
