#include "platform/gdi/Raster.h"

#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {

bool ClipContains(const Raster& r, int64_t x, int64_t y) {
  bool bInside = false;
  ForEachClipPart(r, Rect64{x, y, x + 1, y + 1}, [&](const Rect64&) { bInside = true; });
  return bInside;
}

int ClipBoxOf(const Raster& r, Rect64* pBox) {
  int nParts = 0;
  Rect64 box{0, 0, 0, 0};
  ForEachClipPart(r, ToRect64(r.rcClip), [&](const Rect64& part) {
    box = nParts++ == 0 ? part
                        : Rect64{std::min(box.left, part.left), std::min(box.top, part.top),
                                 std::max(box.right, part.right), std::max(box.bottom, part.bottom)};
  });
  *pBox = box;
  return nParts == 0 ? NULLREGION : nParts == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace kiv::platform
