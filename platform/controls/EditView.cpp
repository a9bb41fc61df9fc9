#include "platform/controls/EditView.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlDraw.h"
#include "platform/controls/ControlState.h"

namespace kiv::platform::controls {
namespace {

constexpr int kMargin = 1;
// A line's positions stop growing here, as the text layer's do.
constexpr int kMaxLineWidth = 1 << 28;

std::atomic<size_t> g_nMeasured{0};

// A line is laid out as the sum of its characters' advances, so each
// character is measured once however often it occurs.
class Advances {
 public:
  explicit Advances(HFONT hFont) : m_hFont(hFont) {}
  // The advance of the character (one unit, or a surrogate pair) s holds.
  int Of(std::u16string_view s) {
    const char32_t key = s.size() == 2 ? 0x10000 + ((s[0] - 0xD800u) << 10) + (s[1] - 0xDC00u) : s[0];
    auto [it, bNew] = m_advances.try_emplace(key, 0);
    if (bNew) it->second = EditMeasure(m_hFont, s).cx;
    return it->second;
  }

 private:
  HFONT m_hFont;
  std::unordered_map<char32_t, int> m_advances;
};

int Step(int x, int advance) { return std::min(x + advance, kMaxLineWidth); }

std::u16string DisplayText(HWND hwnd, const EditState& st) {
  const std::u16string& text = st.model.Text();
  if ((StyleOf(hwnd) & ES_PASSWORD) && st.chPassword) return std::u16string(text.size(), st.chPassword);
  return text;
}

}  // namespace

bool HasClientEdge(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0; }

bool PairAt(std::u16string_view s, size_t i) {
  return i + 1 < s.size() && s[i] >= 0xD800 && s[i] <= 0xDBFF && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
}

RECT EditTextArea(HWND hwnd) {
  RECT rc = ClientBounds(hwnd);
  int inset = (HasClientEdge(hwnd) ? 2 : 0) + (HasStyle(hwnd, WS_BORDER) ? 1 : 0) + kMargin;
  InflateRect(&rc, -inset, -inset);
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

// Position i inside a surrogate pair measures as the text before it and a
// lone surrogate, which shows as U+FFFD.
EditLine LayOutEditLine(HWND hwnd, const EditState& st) {
  EditLine line;
  line.display = DisplayText(hwnd, st);
  const std::u16string_view s(line.display);
  line.x.assign(s.size() + 1, 0);
  Advances advances(st.hFont);
  for (size_t i = 0; i < s.size();) {
    const int x = line.x[i];
    if (PairAt(s, i)) {
      line.x[i + 1] = Step(x, advances.Of(s.substr(i, 1)));
      line.x[i + 2] = Step(x, advances.Of(s.substr(i, 2)));
      i += 2;
    } else {
      line.x[i + 1] = Step(x, advances.Of(s.substr(i, 1)));
      ++i;
    }
  }
  return line;
}

SIZE EditMeasure(HFONT hFont, std::u16string_view s) {
  g_nMeasured.fetch_add(s.size(), std::memory_order_relaxed);
  return MeasureLine(hFont, s);
}

size_t EditMeasuredUnits() { return g_nMeasured.load(std::memory_order_relaxed); }

size_t HitPosition(HWND hwnd, const EditState& st, int x) {
  const EditLine line = LayOutEditLine(hwnd, st);
  const int target = x - EditTextArea(hwnd).left + st.nScroll;
  // The first of the nearest positions (inside a pair they need not grow).
  size_t best = 0;
  int bestDistance = std::abs(target);
  for (size_t i = 1; i < line.x.size(); ++i) {
    const int d = std::abs(line.x[i] - target);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

void ScrollToCaret(HWND hwnd, EditState& st) {
  const EditLine line = LayOutEditLine(hwnd, st);
  const RECT area = EditTextArea(hwnd);
  const int width = std::max<int>(1, area.right - area.left);
  const int x = line.x[std::min(st.model.Caret(), line.display.size())];
  if (x - st.nScroll < 0) st.nScroll = x;
  if (x - st.nScroll > width - 1) st.nScroll = x - width + 1;
  st.nScroll = std::clamp(st.nScroll, 0, std::max(0, line.x.back() - width + 1));
}

}  // namespace kiv::platform::controls
