#pragma once
// One parsed conversion of the formatter, and the numeric conversions, which
// produce ASCII already padded to the field width (as far as the output has
// room for it).

#include <cstddef>
#include <cstdint>

#include "platform/str/StringAllocator.h"

namespace kiv::platform::detail {

using AsciiText = StringStorage<char>;

enum class FormatSize { Default, Char, Short, Long, LongLong, Pointer, LongDouble, Wide };

struct FormatDirective {
  bool bLeft = false;
  bool bPlus = false;
  bool bSpace = false;
  bool bZero = false;
  bool bAlt = false;
  int nWidth = 0;
  int nPrecision = -1;  // -1: not given
  FormatSize eSize = FormatSize::Default;
  char cConversion = 0;
  // The units the output has room for: padding and zeros beyond one more
  // than that are never written, the output being cut there anyway.
  size_t nRoom = static_cast<size_t>(-1) - 1;
};

// Repetitions of one character a field needs, bounded by its room (one more,
// so that the cut is seen).
inline size_t BoundedRepeat(size_t nWanted, const FormatDirective& directive) {
  return nWanted <= directive.nRoom ? nWanted : directive.nRoom + 1;
}

// d i u o x X: the magnitude with its sign (unsigned conversions pass false).
AsciiText FormatInteger(const FormatDirective& directive, uint64_t nMagnitude, bool bNegative);
// p: the address as upper-case hexadecimal, two digits per byte.
AsciiText FormatPointer(const FormatDirective& directive, uintptr_t nAddress);
// f F e E g G a A, with the C locale's decimal point whatever the process locale.
AsciiText FormatFloat(const FormatDirective& directive, double value);
AsciiText FormatFloat(const FormatDirective& directive, long double value);

// Pads text to the width (left or right justified, with spaces or zeros
// inserted after the first nPrefix characters).
void PadField(AsciiText& text, const FormatDirective& directive, size_t nPrefix, bool bZeroAllowed);

}  // namespace kiv::platform::detail
