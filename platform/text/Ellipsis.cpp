#include "platform/text/Ellipsis.h"

#include <vector>

#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::text {
namespace {

const TextUnits kDots = {{U'.', false}, {U'.', false}, {U'.', false}};

TextUnits Join(const TextUnit* head, size_t nHead, const TextUnit* tail, size_t nTail) {
  TextUnits out(head, head + nHead);
  out.insert(out.end(), kDots.begin(), kDots.end());
  out.insert(out.end(), tail, tail + nTail);
  return out;
}

// The width of every head [0, k) of the line, k from 0 to n, from one
// placement: a head is placed exactly as the start of the whole line.
std::vector<int> HeadWidths(const TextUnits& line, size_t n, LinePlacer& placer) {
  const LayoutLine placed = placer.Place(line.data(), n);
  std::vector<int> widths(n + 1);
  for (size_t k = 0; k < n; ++k) widths[k] = placed.glyphs[k].x;
  widths[n] = placed.nWidth;
  return widths;
}

// The longest head [0, k), k <= nLimit, after which "..." and the tail still
// fit; with bWordsOnly only cuts before a space count. -1 when no cut fits.
int LongestHead(const TextUnits& line, const std::vector<int>& widths, size_t nLimit, int nRoom, bool bWordsOnly) {
  for (size_t k = nLimit; k > 0; --k) {
    if (bWordsOnly && (k >= line.size() || !IsSpace(line[k].cp) || IsSpace(line[k - 1].cp))) continue;
    if (widths[k] <= nRoom) return static_cast<int>(k);
  }
  return -1;
}

TextUnits EndEllipsis(const TextUnits& line, int nWidth, bool bWords, LinePlacer& placer) {
  const int room = nWidth - placer.Width(kDots);
  const std::vector<int> widths = HeadWidths(line, line.size(), placer);
  int k = LongestHead(line, widths, line.size(), room, bWords);
  if (k < 0 && bWords) k = LongestHead(line, widths, line.size(), room, false);
  return Join(line.data(), k < 0 ? 0 : static_cast<size_t>(k), nullptr, 0);
}

TextUnits PathEllipsis(const TextUnits& line, int nWidth, LinePlacer& placer) {
  size_t sep = line.size();
  for (size_t i = line.size(); i > 0; --i) {
    if (line[i - 1].cp == U'\\' || line[i - 1].cp == U'/') {
      sep = i - 1;
      break;
    }
  }
  if (sep == line.size()) return EndEllipsis(line, nWidth, false, placer);
  const TextUnit* tail = line.data() + sep;
  const size_t nTail = line.size() - sep;
  const int room = nWidth - placer.Width(Join(nullptr, 0, tail, nTail));
  int k = LongestHead(line, HeadWidths(line, sep, placer), sep, room, false);
  return Join(line.data(), k < 0 ? 0 : static_cast<size_t>(k), tail, nTail);
}

}  // namespace

TextUnits ApplyEllipsis(const TextUnits& line, UINT nFormat, int nWidth, LinePlacer& placer) {
  if (!(nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))) return line;
  if (placer.Width(line) <= nWidth) return line;
  if (nFormat & DT_PATH_ELLIPSIS) {
    TextUnits out = PathEllipsis(line, nWidth, placer);
    if ((nFormat & DT_END_ELLIPSIS) && placer.Width(out) > nWidth) return EndEllipsis(out, nWidth, false, placer);
    return out;
  }
  return EndEllipsis(line, nWidth, (nFormat & DT_END_ELLIPSIS) == 0, placer);
}

}  // namespace kiv::platform::text
