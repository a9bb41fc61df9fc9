#pragma once
// The base of every font object. The text module derives its fonts from it
// (registered with RegisterGdiObject) and overrides Describe to hand out a
// LOGFONTW. The stock fonts are bare CGdiFont objects that carry only their
// stock index (SYSTEM_FONT, DEFAULT_GUI_FONT ...); the text module resolves
// them to its default faces.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {
namespace text {
int DescribeStockFont(int nStockIndex, int cb, void* pv);
}

class CGdiFont : public CGdiObject {
 public:
  explicit CGdiFont(int nStockIndex = -1) : CGdiObject(HandleKind::Font, OBJ_FONT), m_nStockIndex(nStockIndex) {}
  // The GetStockObject index of a stock font; -1 for fonts made by the text module.
  int StockIndex() const { return m_nStockIndex; }
  int Describe(int cb, void* pv) const override {
    return m_nStockIndex < 0 ? CGdiObject::Describe(cb, pv) : text::DescribeStockFont(m_nStockIndex, cb, pv);
  }

 private:
  int m_nStockIndex;
};

}  // namespace kiv::platform
