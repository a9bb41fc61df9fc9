#pragma once
// A brush object: solid or null.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {

class CGdiBrush : public CGdiObject {
 public:
  explicit CGdiBrush(const LOGBRUSH& lb) : CGdiObject(HandleKind::Brush, OBJ_BRUSH), m_LogBrush(lb) {}
  const LOGBRUSH& LogBrush() const { return m_LogBrush; }
  bool IsNull() const { return m_LogBrush.lbStyle == BS_NULL; }
  COLORREF Color() const { return m_LogBrush.lbColor; }
  int Describe(int cb, void* pv) const override;

 private:
  LOGBRUSH m_LogBrush;
};

}  // namespace kiv::platform
