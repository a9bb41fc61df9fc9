/*
 * Chooses the destination enable rectangles that an operation has to look at. The non-empty
 * destination rectangles are joined into one bounding box, and a stream that offers an index is
 * asked once for what lies near it. If the list is short, the stream has no index or the box
 * exceeds 32 bits, every rectangle is fetched by number instead. The result may hold rectangles
 * that no part meets, so the caller still clips.
 */
#include "bitmap/device/KivImageStreamDeviceEnableIndices.h"

#include <algorithm>
#include <limits>

#include "bitmap/IKivEnableRectIndex.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

namespace {

constexpr int kIndexFrom = 8;  // shorter lists are simply walked

bool FitsLong(LONGLONG n) { return n >= std::numeric_limits<LONG>::min() && n <= std::numeric_limits<LONG>::max(); }

}  // namespace

namespace {

// The destination rectangles' bounds as a RECT; false when they draw
// nothing (*pbAny false) or do not fit in 32 bits.
bool QueryBounds(const SDeviceRect* pRects, int nRects, RECT* prcBounds, bool* pbAny) {
  *pbAny = false;
  SDeviceRect rcBounds{0, 0, 0, 0};
  for (int k = 0; k < nRects; ++k) {
    if (IsEmptyDeviceRect(pRects[k])) continue;  // draws nothing
    // The first non-empty rectangle replaces the box instead of joining it; otherwise (50, 50, 60,
    // 60) would grow to (0, 0, 60, 60).
    rcBounds =
        !*pbAny ? pRects[k]
                : SDeviceRect{std::min(rcBounds.left, pRects[k].left), std::min(rcBounds.top, pRects[k].top),
                              std::max(rcBounds.right, pRects[k].right), std::max(rcBounds.bottom, pRects[k].bottom)};
    *pbAny = true;
  }
  *prcBounds = ToRect(rcBounds);
  // The narrowed *prcBounds is usable only when this is true. With nothing to draw the box stays
  // zero and the result is true, so the caller has to look at *pbAny as well.
  return FitsLong(rcBounds.left) && FitsLong(rcBounds.top) && FitsLong(rcBounds.right) && FitsLong(rcBounds.bottom);
}

// The stream's index when it is worth asking.
IKivEnableRectIndex* IndexOf(IKivImageStream* pDesImageStream, int nCount) {
  // The cast gives null for a stream without the interface, so one null test covers both reasons
  // to walk the list.
  return nCount >= kIndexFrom ? dynamic_cast<IKivEnableRectIndex*>(pDesImageStream) : nullptr;
}

}  // namespace

std::vector<RECT> EnableRectsToVisit(const WCHAR* pszOperation, IKivImageStream* pDesImageStream, int nCount,
                                     const SDeviceRect* pRects, int nRects) {
  KIV_REPORTS_AS(pszOperation);
  std::vector<RECT> rects;
  RECT rcBounds;
  bool bAny = false;
  const bool bFits = QueryBounds(pRects, nRects, &rcBounds, &bAny);
  if (auto* pIndex = IndexOf(pDesImageStream, nCount); pIndex && bFits) {
    if (!bAny) return rects;
    KIV_ASSERT_HR(pIndex->GetEnableRectsNear(rcBounds, &rects),
                  u"pDesImageStream->GetEnableRectsNear() failed.[0x%08X]");
    return rects;
  }
  rects.resize(static_cast<size_t>(std::max(nCount, 0)));
  for (int i = 0; i < nCount; ++i) {
    const HRESULT hrIndex = pDesImageStream->GetEnableRectByIndex(i, &rects[static_cast<size_t>(i)]);
    KIV_ASSERT(SUCCEEDED(hrIndex), hrIndex, u"pDesImageStream->GetEnableRectByIndex( %d ) failed.[0x%08X]", i, hrIndex);
  }
  return rects;
}

}  // namespace Kiv::UX::UI::Bitmap
