#include <algorithm>
#include <string_view>

#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlDraw.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/EditView.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::controls {
namespace {

constexpr UINT kFormat = DT_LEFT | DT_TOP | DT_NOPREFIX;
// How far right of its start a piece of the line may draw; the text area
// clips it.
constexpr int kOpenEnded = 0x4000;

struct Span {
  size_t first = 0;
  size_t last = 0;
};

// The units [first, last) of the line that reach into line x [left, right):
// every character whose advance comes within nSlack pixels of it, which
// leaves room for glyphs drawn past their advance; never half a pair.
Span VisibleSpan(const EditLine& line, int left, int right, int nSlack) {
  const std::u16string_view s(line.display);
  auto next = [&](size_t i) { return i + (PairAt(s, i) ? 2 : 1); };
  Span span;
  while (span.first < s.size() && line.x[next(span.first)] < left - nSlack) span.first = next(span.first);
  span.last = span.first;
  while (span.last < s.size() && line.x[span.last] <= right + nSlack) span.last = next(span.last);
  return span;
}

void DrawUnits(HDC hdc, const EditState& st, const EditLine& line, size_t first, size_t last, int x, int y, int height,
               COLORREF color) {
  if (first >= last) return;
  std::u16string_view part = std::u16string_view(line.display).substr(first, last - first);
  DrawLine(hdc, st.hFont, part, RECT{x, y, x + kOpenEnded, y + height}, color, kFormat);
}

// The selected text is drawn as a line of its own: one that starts inside
// a pair starts with the lone surrogate's mark, which shifts what follows.
int SelectionShift(const EditState& st, const EditLine& line, size_t start, size_t first) {
  if (first <= start || start == 0 || !PairAt(line.display, start - 1)) return line.x[first] - line.x[start];
  const std::u16string_view s(line.display);
  return EditMeasure(st.hFont, s.substr(start, 1)).cx + line.x[first] - line.x[start + 1];
}

void PaintText(HDC hdc, HWND hwnd, const EditState& st, const RECT& area) {
  const EditLine line = LayOutEditLine(hwnd, st);
  const EditModel& m = st.model;
  const int height = EditMeasure(st.hFont, u"").cy;
  const int y = area.top, x0 = area.left - st.nScroll;
  const Span span = VisibleSpan(line, st.nScroll, st.nScroll + (area.right - area.left), 2 * height);
  const COLORREF text = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  DrawUnits(hdc, st, line, span.first, span.last, x0 + line.x[span.first], y, height, text);
  const bool bFocus = GetFocus() == hwnd;
  if (m.HasSelection() && (bFocus || (StyleOf(hwnd) & ES_NOHIDESEL))) {
    const int left = x0 + line.x[m.SelStart()];
    FillSys(hdc, RECT{left, y, x0 + line.x[m.SelEnd()], y + height}, COLOR_HIGHLIGHT);
    const size_t first = std::max(m.SelStart(), span.first), last = std::min(m.SelEnd(), span.last);
    DrawUnits(hdc, st, line, first, last, left + SelectionShift(st, line, m.SelStart(), first), y, height,
              GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if (bFocus) {
    const int cx = x0 + line.x[m.Caret()];
    FillSys(hdc, RECT{cx, y, cx + 1, y + height}, COLOR_WINDOWTEXT);
  }
}

}  // namespace

void PaintEdit(HWND hwnd, const EditState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc = ClientBounds(hwnd);
  bool bGray = (StyleOf(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
  FillSys(hdc, rc, bGray ? COLOR_BTNFACE : COLOR_WINDOW);
  if (HasClientEdge(hwnd)) SunkenEdge(hdc, rc);
  if (HasStyle(hwnd, WS_BORDER)) FrameSys(hdc, rc, COLOR_WINDOWFRAME);
  RECT area = EditTextArea(hwnd);
  IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
  PaintText(hdc, hwnd, st, area);
  EndPaint(hwnd, &ps);
}

}  // namespace kiv::platform::controls
