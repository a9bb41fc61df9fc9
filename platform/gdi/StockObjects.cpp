// The stock brushes, pens and fonts: made once, on first use, and never
// destroyed.

#include <array>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Pen.h"

namespace kiv::platform {
namespace {

constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

HGDIOBJ StockBrush(UINT style, COLORREF color) {
  return RegisterGdiObject(std::make_shared<CGdiBrush>(LOGBRUSH{style, color, 0}), true);
}

HGDIOBJ StockPen(int style, COLORREF color) {
  return RegisterGdiObject(std::make_shared<CGdiPen>(LOGPEN{static_cast<UINT>(style), POINT{0, 0}, color}), true);
}

HGDIOBJ MakeStockObject(int i) {
  switch (i) {
    case WHITE_BRUSH: return StockBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return StockBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return StockBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return StockBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return StockBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return StockBrush(BS_NULL, 0);
    case WHITE_PEN: return StockPen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return StockPen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return StockPen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: return RegisterGdiObject(std::make_shared<CGdiFont>(i), true);
    default: return nullptr;  // 9 and 15 (the default palette) are not provided
  }
}

}  // namespace
}  // namespace kiv::platform

HGDIOBJ GetStockObject(int i) {
  using namespace kiv::platform;
  static std::mutex lock;
  static std::array<HGDIOBJ, kStockCount> objects{};
  if (i < 0 || i >= kStockCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock);
  HGDIOBJ& h = objects[static_cast<size_t>(i)];
  if (!h) h = MakeStockObject(i);
  if (!h) SetLastError(ERROR_INVALID_PARAMETER);
  return h;
}
