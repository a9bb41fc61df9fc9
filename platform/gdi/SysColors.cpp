// The classic (Windows Standard) colour scheme; nothing changes it.

#include "platform/gdi/SysColors.h"

#include <array>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Objects.h"

namespace kiv::platform {
namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;
constexpr int kUnusedIndex = 25;

constexpr std::array<COLORREF, kColorCount> kColors = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // 25: unused
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

bool ValidIndex(int nIndex) { return nIndex >= 0 && nIndex < kColorCount && nIndex != kUnusedIndex; }

}  // namespace

bool SysColorOfBrushValue(HBRUSH hbr, COLORREF* pColor) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(hbr);
  if (v == 0 || v > static_cast<uintptr_t>(kColorCount) || !ValidIndex(static_cast<int>(v) - 1)) return false;
  *pColor = kColors[v - 1];
  return true;
}

}  // namespace kiv::platform

DWORD GetSysColor(int nIndex) {
  using namespace kiv::platform;
  return ValidIndex(nIndex) ? kColors[static_cast<size_t>(nIndex)] : 0;
}

HBRUSH GetSysColorBrush(int nIndex) {
  using namespace kiv::platform;
  static std::mutex lock;
  static std::array<HBRUSH, kColorCount> brushes{};
  if (!ValidIndex(nIndex)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock);
  HBRUSH& h = brushes[static_cast<size_t>(nIndex)];
  if (!h) {
    auto pBrush = std::make_shared<CGdiBrush>(LOGBRUSH{BS_SOLID, kColors[static_cast<size_t>(nIndex)], 0});
    h = static_cast<HBRUSH>(RegisterGdiObject(pBrush, true));
  }
  return h;
}
