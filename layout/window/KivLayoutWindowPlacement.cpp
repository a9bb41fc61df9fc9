// The move of a layout item's window within its limits and its shown flag.
#include "layout/window/KivLayoutWindowPlacement.h"

#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "platform/Win.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout);

namespace Kiv::UX::UI::Layout {

RECT MoveWindowWithinLimits(HWND hWnd, const RECT& rc, const SIZE& szMin, const SIZE& szMax, const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  const LONG w = std::max(szMin.cx, std::min(rc.right - rc.left, szMax.cx));
  const LONG h = std::max(szMin.cy, std::min(rc.bottom - rc.top, szMax.cy));
  if (!::MoveWindow(hWnd, rc.left, rc.top, w, h, TRUE)) KIV_SYSTEM_ERROR(u"MoveWindow() failed.[0x%08X]");
  return {rc.left, rc.top, rc.left + w, rc.top + h};
}

bool IsWindowStyleVisible(HWND hWnd) { return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace Kiv::UX::UI::Layout
