#pragma once
// A pen object. Nothing draws lines through GDI yet; pens are selected and
// described only.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {

class CGdiPen : public CGdiObject {
 public:
  explicit CGdiPen(const LOGPEN& lp) : CGdiObject(HandleKind::Pen, OBJ_PEN), m_LogPen(lp) {}
  const LOGPEN& LogPen() const { return m_LogPen; }
  int Describe(int cb, void* pv) const override;

 private:
  LOGPEN m_LogPen;
};

}  // namespace kiv::platform
