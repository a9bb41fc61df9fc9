#include "platform/text/TextPlacement.h"

#include <algorithm>
#include <cstdint>

#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::text {
namespace {

enum class Align { Start, Center, End };

Align Horizontal(UINT format, bool flipped) {
  if (format & DT_CENTER) return Align::Center;
  const bool right = (format & DT_RIGHT) != 0;
  return right != flipped ? Align::End : Align::Start;
}

Align Vertical(UINT format, bool flipped) {
  Align a = Align::Start;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      a = Align::Center;
    else if (format & DT_BOTTOM)
      a = Align::End;
  }
  if (flipped && a != Align::Center) a = a == Align::Start ? Align::End : Align::Start;
  return a;
}

int Offset(Align a, int room, int size) {
  switch (a) {
    case Align::Center: return (room - size) / 2;
    case Align::End: return room - size;
    default: return 0;
  }
}

}  // namespace

TextPlacement PlaceText(const TextLayout& layout, const RECT& rc, UINT format, int nLineHeight) {
  TextPlacement p;
  p.rcBox = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                 std::max(rc.top, rc.bottom)};
  const int boxWidth = p.rcBox.right - p.rcBox.left;
  const int boxHeight = p.rcBox.bottom - p.rcBox.top;
  const int height =
      static_cast<int>(std::min<int64_t>(static_cast<int64_t>(layout.lines.size()) * nLineHeight, int64_t{1} << 28));
  const Align h = Horizontal(format, rc.left > rc.right);
  const Align v = Vertical(format, rc.top > rc.bottom);
  const int top = p.rcBox.top + Offset(v, boxHeight, height);
  // An edit control shows no line that is cut off at the top or bottom.
  const bool wholeLinesOnly = (format & DT_EDITCONTROL) && !(format & DT_SINGLELINE);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const int64_t y64 = top + static_cast<int64_t>(i) * nLineHeight;
    if (y64 > p.rcBox.bottom + (int64_t{1} << 28)) break;  // far below anything visible
    const int y = static_cast<int>(y64);
    if (wholeLinesOnly && (y < p.rcBox.top || y + nLineHeight > p.rcBox.bottom)) continue;
    p.origins.push_back(POINT{p.rcBox.left + Offset(h, boxWidth, layout.lines[i].nWidth), y});
    p.lines.push_back(i);
  }
  // Centred and bottom lines report how far down their text reaches.
  p.nResult = v == Align::Start ? height : top + height - p.rcBox.top;
  return p;
}

}  // namespace kiv::platform::text
