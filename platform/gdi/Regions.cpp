#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Region.h"

namespace kiv::platform {

RECT NormalizeRegionRect(LONG left, LONG top, LONG right, LONG bottom) {
  RECT rc{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  if (IsRectEmpty(&rc)) SetRectEmpty(&rc);
  return rc;
}

int RegionComplexity(const RECT& rc) { return IsRectEmpty(&rc) ? NULLREGION : SIMPLEREGION; }

}  // namespace kiv::platform

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  using namespace kiv::platform;
  auto pRegion = std::make_shared<CGdiRegion>(NormalizeRegionRect(x1, y1, x2, y2));
  return static_cast<HRGN>(RegisterGdiObject(pRegion));
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  using namespace kiv::platform;
  auto pRegion = FindGdiObjectAs<CGdiRegion>(hrgn);
  if (!pRegion) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  pRegion->SetBox(NormalizeRegionRect(left, top, right, bottom));
  return TRUE;
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  using namespace kiv::platform;
  auto pRegion = FindGdiObjectAs<CGdiRegion>(hrgn);
  if (!pRegion) {
    SetLastError(ERROR_INVALID_HANDLE);
    return ERROR;
  }
  if (!lprc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  *lprc = pRegion->Box();
  return RegionComplexity(*lprc);
}
