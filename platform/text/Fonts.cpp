#include "platform/text/Fonts.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/FontMatch.h"
#include "platform/text/FontObject.h"

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
  using namespace kiv::platform;
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HFONT>(RegisterGdiObject(text::FontObject::CreateUnmatched(*lplf)));
}

namespace kiv::platform::text {

void ReadFonts() { ReadConfiguration(); }

bool StockFontLogFont(int nStockIndex, LOGFONTW* pLogFont) {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  switch (nStockIndex) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN; break;
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS; break;
    default: return false;
  }
  *pLogFont = lf;
  return true;
}

int DescribeStockFont(int nStockIndex, int cb, void* pv) {
  LOGFONTW lf{};
  if (!StockFontLogFont(nStockIndex, &lf)) return 0;
  if (!pv) return static_cast<int>(sizeof(LOGFONTW));
  if (cb <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(cb), sizeof(LOGFONTW));
  std::memcpy(pv, &lf, n);
  return static_cast<int>(n);
}

FontObject* ResolveFont(CGdiFont* pSelected) {
  if (auto* own = dynamic_cast<FontObject*>(pSelected)) return own->Match() ? own : nullptr;
  const int index = pSelected && pSelected->StockIndex() >= 0 ? pSelected->StockIndex() : SYSTEM_FONT;
  static std::mutex lock;
  // Never destroyed, like the stock objects.
  static kiv::platform::NeverDestroyed<std::map<int, std::shared_ptr<FontObject>>> stock;
  std::lock_guard<std::mutex> guard(lock);
  auto& font = (*stock)[index];
  LOGFONTW lf{};
  if (!font && StockFontLogFont(index, &lf)) font = FontObject::Create(lf);
  return font.get();
}

}  // namespace kiv::platform::text
