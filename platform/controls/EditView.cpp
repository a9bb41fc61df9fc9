#include "platform/controls/EditView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlDraw.h"
#include "platform/controls/ControlState.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::controls {
namespace {

constexpr int kMargin = 1;

bool HasEdge(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0; }
bool HasBorder(HWND hwnd) { return HasStyle(hwnd, WS_BORDER); }

}  // namespace

RECT EditTextArea(HWND hwnd) {
  RECT rc = ClientBounds(hwnd);
  int inset = (HasEdge(hwnd) ? 2 : 0) + (HasBorder(hwnd) ? 1 : 0) + kMargin;
  InflateRect(&rc, -inset, -inset);
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

std::u16string DisplayText(HWND hwnd, const EditState& st) {
  const std::u16string& text = st.model.Text();
  if ((StyleOf(hwnd) & ES_PASSWORD) && st.chPassword) return std::u16string(text.size(), st.chPassword);
  return text;
}

int PositionX(const EditState& st, const std::u16string& display, size_t n) {
  return MeasureLine(st.hFont, std::u16string_view(display).substr(0, n)).cx;
}

size_t HitPosition(HWND hwnd, const EditState& st, int x) {
  std::u16string display = DisplayText(hwnd, st);
  int target = x - EditTextArea(hwnd).left + st.nScroll;
  size_t best = 0;
  int bestDistance = std::abs(target);
  for (size_t i = 1; i <= display.size(); ++i) {
    int d = std::abs(PositionX(st, display, i) - target);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

void ScrollToCaret(HWND hwnd, EditState& st) {
  RECT area = EditTextArea(hwnd);
  int width = std::max<int>(1, area.right - area.left);
  int x = PositionX(st, DisplayText(hwnd, st), st.model.Caret());
  if (x - st.nScroll < 0) st.nScroll = x;
  if (x - st.nScroll > width - 1) st.nScroll = x - width + 1;
  int total = PositionX(st, DisplayText(hwnd, st), st.model.Text().size());
  st.nScroll = std::clamp(st.nScroll, 0, std::max(0, total - width + 1));
}

void PaintEdit(HWND hwnd, const EditState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc = ClientBounds(hwnd);
  bool bGray = (StyleOf(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
  FillSys(hdc, rc, bGray ? COLOR_BTNFACE : COLOR_WINDOW);
  if (HasEdge(hwnd)) SunkenEdge(hdc, rc);
  if (HasBorder(hwnd)) FrameSys(hdc, rc, COLOR_WINDOWFRAME);
  RECT area = EditTextArea(hwnd);
  IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
  std::u16string display = DisplayText(hwnd, st);
  int height = MeasureLine(st.hFont, u"").cy;
  int y = area.top;
  int x0 = area.left - st.nScroll;
  COLORREF text = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  DrawLine(hdc, st.hFont, display, RECT{x0, y, x0 + 0x4000, y + height}, text, DT_LEFT | DT_TOP | DT_NOPREFIX);
  bool bFocus = GetFocus() == hwnd;
  if (st.model.HasSelection() && (bFocus || (StyleOf(hwnd) & ES_NOHIDESEL))) {
    int left = x0 + PositionX(st, display, st.model.SelStart());
    int right = x0 + PositionX(st, display, st.model.SelEnd());
    RECT sel{left, y, right, y + height};
    FillSys(hdc, sel, COLOR_HIGHLIGHT);
    std::u16string_view part =
        std::u16string_view(display).substr(st.model.SelStart(), st.model.SelEnd() - st.model.SelStart());
    DrawLine(hdc, st.hFont, part, RECT{left, y, left + 0x4000, y + height}, GetSysColor(COLOR_HIGHLIGHTTEXT),
             DT_LEFT | DT_TOP | DT_NOPREFIX);
  }
  if (bFocus) {
    int cx = x0 + PositionX(st, display, st.model.Caret());
    FillSys(hdc, RECT{cx, y, cx + 1, y + height}, COLOR_WINDOWTEXT);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace kiv::platform::controls
