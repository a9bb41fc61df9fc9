#pragma once
// How a splitter or a stack shares its length among its displayed children:
// fixed children keep theirs while the space lasts and then turn relative one
// after another; relative children share the free length by weight and never
// get less than their minimum. Every sum is taken in 64 bits.

#include <cstdint>
#include <vector>

namespace Kiv::UX::UI::Layout {

struct SLayoutLineLength {
  int64_t nLength;     // current slot length, margins included
  int64_t nMinLength;  // minimum slot length, margins included
  int64_t nWeight;
  bool bFixed;
  int64_t nNewLength;  // the result; starts equal to nLength
};

enum class ELayoutLineShare {
  Ratio,  // the splitter: weight times free length over the weights, truncated
  Unit,   // the stack: weight times a whole-pixel unit
};

// nTotal: the length of the line; nBorders: what the borders take of it.
void ShareLayoutLine(std::vector<SLayoutLineLength>* pLengths, int64_t nTotal, int64_t nBorders,
                     ELayoutLineShare eShare);

}  // namespace Kiv::UX::UI::Layout
