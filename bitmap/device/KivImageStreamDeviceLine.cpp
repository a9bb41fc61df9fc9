/*
 * Draws a line given in logical coordinates. With the destination locked, both ends and the enable
 * rectangle are moved by the viewport origin into pixel-buffer coordinates, and DrawImageLine then
 * draws with the moved enable rectangle as its clip.
 */
#include <utility>

#include "bitmap/IKivImageStream.h"
#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/pixels/KivLineRoutines.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

namespace {

// A logical point moved into the buffer; false when it leaves 32 bits.
bool ToBufferPoint(const POINT& pt, const POINT& ptOrg, POINT* pBuffer) {
  // Summed in 64 bits so that the range test sees the true value: x = 2147483647 with an origin of
  // 1 gives 2147483648 and is refused, where a 32-bit sum would overflow. On refusal *pBuffer is
  // left alone.
  const LONGLONG x = static_cast<LONGLONG>(pt.x) + ptOrg.x, y = static_cast<LONGLONG>(pt.y) + ptOrg.y;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
  *pBuffer = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
  return true;
}

}  // namespace

// A line none of whose rows meets the enable area draws nothing and succeeds.
HRESULT CKivImageStreamDevice::ImageStreamDrawLine(IKivImageStream* pDesImageStream, const POINT* pStart,
                                                   const POINT* pEnd, const DWORD* pColor) {
  KIV_METHOD(CKivImageStreamDevice, ImageStreamDrawLine);
  try {
    KIV_ASSERT_POINTER(pDesImageStream);
    CKivImageLockGuard desLock;
    BYTE* pDesPixel = nullptr;
    KIV_ASSERT_HR(desLock.Lock(pDesImageStream, &pDesPixel), u"pDesImageStream->LockImage() failed.[0x%08X]");
    SImageStreamInfo desInfo{};
    KIV_ASSERT_HR(pDesImageStream->GetImageInfo(&desInfo), u"pDesImageStream->GetImageInfo() failed.[0x%08X]");
    POINT pt0 = *pStart, pt1 = *pEnd;
    // The upper end goes first: a line from (5,9) to (2,3) is passed on as (2,3) to (5,9), while a
    // horizontal one keeps its given order. The swap works on copies, so the caller's points stay
    // as they were.
    if (pt0.y > pt1.y) std::swap(pt0, pt1);
    RECT rcEnable{};
    POINT ptOrg{};
    KIV_ASSERT_HR(pDesImageStream->GetEnableRect(&rcEnable), u"pDesImageStream->GetEnableRect() failed.[0x%08X]");
    KIV_ASSERT_HR(pDesImageStream->GetViewportOrg(&ptOrg), u"pDesImageStream->GetViewportOrg() failed.[0x%08X]");
    POINT ptBuffer0{}, ptBuffer1{}, ptEnableTopLeft{}, ptEnableBottomRight{};
    // The enable rectangle's corners are held to the same range as the ends, because the clip is
    // built from them.
    KIV_ASSERT(ToBufferPoint(pt0, ptOrg, &ptBuffer0) && ToBufferPoint(pt1, ptOrg, &ptBuffer1) &&
                   ToBufferPoint(POINT{rcEnable.left, rcEnable.top}, ptOrg, &ptEnableTopLeft) &&
                   ToBufferPoint(POINT{rcEnable.right, rcEnable.bottom}, ptOrg, &ptEnableBottomRight),
               E_INVALIDARG, u"pStart or pEnd is out of range.");
    // With origin (10,20), an enable rectangle of (0,0,50,40) becomes the clip (10,20,60,60).
    const RECT rcClip{ptEnableTopLeft.x, ptEnableTopLeft.y, ptEnableBottomRight.x, ptEnableBottomRight.y};
    KIV_ASSERT_HR(DrawImageLine(&desInfo, pDesPixel, &ptBuffer0, &ptBuffer1, &rcClip, pColor),
                  u"DrawImageLine() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
