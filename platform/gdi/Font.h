#pragma once
// The base of every font object. The text module derives its fonts from it
// (registered with RegisterGdiObject) and overrides Describe to hand out a
// LOGFONTW. The stock fonts are bare CGdiFont objects that carry only their
// stock index (SYSTEM_FONT, DEFAULT_GUI_FONT ...); the text module resolves
// them to its default faces. Until the text module describes them,
// GetObjectW of a stock font fails (0).

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {

class CGdiFont : public CGdiObject {
 public:
  explicit CGdiFont(int nStockIndex = -1) : CGdiObject(HandleKind::Font, OBJ_FONT), m_nStockIndex(nStockIndex) {}
  // The GetStockObject index of a stock font; -1 for fonts made by the text module.
  int StockIndex() const { return m_nStockIndex; }

 private:
  int m_nStockIndex;
};

}  // namespace kiv::platform
