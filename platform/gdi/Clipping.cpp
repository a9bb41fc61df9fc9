#include "platform/base/Errors.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

namespace kiv::platform {
namespace {

// The complexity of what the DC can draw on now.
int DrawableComplexity(const CDeviceContext& dc) {
  Rect64 box;
  return ClipBoxOf(dc.GetRaster(), &box);
}

}  // namespace
}  // namespace kiv::platform

int SelectClipRgn(HDC hdc, HRGN hrgn) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return ERROR;
  DCState& state = pDC->State();
  if (!hrgn) {
    state.bClip = false;
    SetRectEmpty(&state.rcClip);
    return DrawableComplexity(*pDC);
  }
  auto pRegion = FindGdiObjectAs<CGdiRegion>(hrgn);
  if (!pRegion) {
    SetLastError(ERROR_INVALID_HANDLE);
    return ERROR;
  }
  state.bClip = true;
  state.rcClip = pRegion->Box();
  return DrawableComplexity(*pDC);
}

int GetClipBox(HDC hdc, LPRECT lprect) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return ERROR;
  if (!lprect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  Rect64 box;
  const int nComplexity = ClipBoxOf(pDC->GetRaster(), &box);
  if (nComplexity == NULLREGION) {
    SetRectEmpty(lprect);
    return NULLREGION;
  }
  const POINT org = pDC->State().ptViewportOrg;
  *lprect = ToRect(Offset(box, -static_cast<int64_t>(org.x), -static_cast<int64_t>(org.y)));
  return nComplexity;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return ERROR;
  const RECT logical = NormalizeRegionRect(left, top, right, bottom);
  const POINT org = pDC->State().ptViewportOrg;
  Rect64 clip = Offset(ToRect64(logical), org.x, org.y);
  DCState& state = pDC->State();
  if (IsRectEmpty(&logical)) clip = Rect64{0, 0, 0, 0};
  if (state.bClip) clip = Intersect(clip, ToRect64(state.rcClip));
  state.bClip = true;
  state.rcClip = ToRect(clip);
  return DrawableComplexity(*pDC);
}
