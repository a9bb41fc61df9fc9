#pragma once
// A rectangular region. Coordinates are ordered at creation (left <= right,
// top <= bottom); an empty region is held as (0, 0, 0, 0).

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {

// The rectangle ordered, or (0, 0, 0, 0) when it has no area.
RECT NormalizeRegionRect(LONG left, LONG top, LONG right, LONG bottom);
// NULLREGION for an empty rectangle, else SIMPLEREGION.
int RegionComplexity(const RECT& rc);

class CGdiRegion : public CGdiObject {
 public:
  explicit CGdiRegion(const RECT& rc) : CGdiObject(HandleKind::Region, OBJ_REGION), m_rc(rc) {}
  const RECT& Box() const { return m_rc; }
  void SetBox(const RECT& rc) { m_rc = rc; }

 private:
  RECT m_rc;
};

}  // namespace kiv::platform
