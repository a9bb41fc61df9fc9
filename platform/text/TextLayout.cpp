#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/text/DrawTextFlags.h"
#include "platform/text/Ellipsis.h"
#include "platform/text/TextUnits.h"

namespace kiv::platform::text {
namespace {

// Whether a wrapped line may end before units[i].
bool CanBreakBefore(const TextUnits& units, size_t i) {
  const char32_t prev = units[i - 1].cp;
  const char32_t cur = units[i].cp;
  return IsSpace(cur) || IsSpace(prev) || IsWideBreakChar(cur) || IsWideBreakChar(prev);
}

// The end of the line that starts at nStart: the last break opportunity
// before the first character that crosses nWidth; a word wider than the
// whole line stays whole unless the edit-control rules break it anywhere.
size_t WrapEnd(const TextUnits& units, size_t nStart, int nWidth, bool bBreakWords, LinePlacer& placer) {
  int x = 0;
  size_t best = nStart;
  for (size_t i = nStart; i < units.size(); ++i) {
    if (i > nStart && CanBreakBefore(units, i)) best = i;
    const int advance = placer.AdvanceAt(units[i].cp, x);
    if (!IsSpace(units[i].cp) && i > nStart && x + advance > nWidth) {
      if (best > nStart) return best;
      if (bBreakWords) return i;
    }
    x = std::min(x + advance, 1 << 28);
  }
  return units.size();
}

void WrapInto(const TextUnits& units, int nWidth, bool bBreakWords, LinePlacer& placer, std::vector<TextUnits>* out) {
  size_t start = 0;
  do {
    size_t end = WrapEnd(units, start, nWidth, bBreakWords, placer);
    size_t trimmed = end;
    if (end < units.size())
      while (trimmed > start && IsSpace(units[trimmed - 1].cp)) --trimmed;
    out->emplace_back(units.begin() + static_cast<ptrdiff_t>(start), units.begin() + static_cast<ptrdiff_t>(trimmed));
    start = end;
    while (start < units.size() && start > 0 && IsSpace(units[start].cp)) ++start;
  } while (start < units.size());
}

}  // namespace

TextLayout LayOutText(std::u16string_view text, const LayoutParams& params, IGlyphMeasure& measure) {
  const UINT format = params.nFormat;
  const bool single = (format & DT_SINGLELINE) != 0;
  const bool wrap = !single && (format & DT_WORDBREAK);
  const bool calc = (format & DT_CALCRECT) != 0;
  LinePlacer placer(measure, (format & DT_EXPANDTABS) ? 8 * std::max(1, params.nAveCharWidth) : 0);

  std::vector<TextUnits> lines;
  for (auto hard : SplitHardLines(text, single)) {
    TextUnits units = ParseUnits(hard, (format & DT_NOPREFIX) == 0);
    if (wrap)
      WrapInto(units, params.nWidth, (format & DT_EDITCONTROL) != 0, placer, &lines);
    else
      lines.push_back(std::move(units));
  }

  TextLayout layout;
  layout.lines.reserve(lines.size());
  for (auto& units : lines) {
    // Measuring asks for the room the whole text needs, so it never shortens.
    if (!calc) units = ApplyEllipsis(units, format, params.nWidth, placer);
    layout.lines.push_back(placer.Place(units.data(), units.size()));
    layout.nWidth = std::max(layout.nWidth, layout.lines.back().nWidth);
  }
  return layout;
}

}  // namespace kiv::platform::text
