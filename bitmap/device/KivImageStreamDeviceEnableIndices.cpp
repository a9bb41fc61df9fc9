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

std::vector<int> EnableIndicesToVisit(const WCHAR* pszOperation, IKivImageStream* pDesImageStream, int nCount,
                                      const SDeviceRect* pRects, int nRects) {
  KIV_REPORTS_AS(pszOperation);
  std::vector<int> indices;
  auto* pIndex = dynamic_cast<IKivEnableRectIndex*>(pDesImageStream);
  bool bAny = false;
  SDeviceRect rcBounds{0, 0, 0, 0};
  for (int k = 0; k < nRects; ++k) {
    if (IsEmptyDeviceRect(pRects[k])) continue;  // draws nothing
    rcBounds =
        !bAny ? pRects[k]
              : SDeviceRect{std::min(rcBounds.left, pRects[k].left), std::min(rcBounds.top, pRects[k].top),
                            std::max(rcBounds.right, pRects[k].right), std::max(rcBounds.bottom, pRects[k].bottom)};
    bAny = true;
  }
  const bool bFits =
      FitsLong(rcBounds.left) && FitsLong(rcBounds.top) && FitsLong(rcBounds.right) && FitsLong(rcBounds.bottom);
  if (pIndex && nCount >= kIndexFrom && bFits) {
    if (!bAny) return indices;
    KIV_ASSERT_HR(pIndex->GetEnableRectIndicesNear(ToRect(rcBounds), &indices),
                  u"pDesImageStream->GetEnableRectIndicesNear() failed.[0x%08X]");
    return indices;
  }
  indices.resize(static_cast<size_t>(std::max(nCount, 0)));
  for (int i = 0; i < nCount; ++i) indices[static_cast<size_t>(i)] = i;
  return indices;
}

}  // namespace Kiv::UX::UI::Bitmap
