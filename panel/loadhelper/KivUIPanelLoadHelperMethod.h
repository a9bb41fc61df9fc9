#pragma once
// What the source files of CKivUIPanelLoadHelper share: the keyword lookup
// and the number steps that keep every value in range.

#include <cstddef>

#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel::LoadHelper {

struct SKeyword {
  const WCHAR* pcsKeyword;
  int nValue;
};

// The value of the first keyword equal to the text ignoring case.
bool FindKeyword(const CStringW& sText, const SKeyword* pKeywords, size_t nCount, int* pnValue);

// The text as a decimal integer (StrToIntExW's syntax, saturated at the
// 32-bit limits); the fallback when it has no digits.
int ParseDecimal(const CStringW& sText, int nFallback);

template <size_t N>
int KeywordOr(const CStringW& sText, const SKeyword (&keywords)[N], int nFallback) {
  int nValue = nFallback;
  return FindKeyword(sText, keywords, N, &nValue) ? nValue : nFallback;
}

// The keyword, else the text as a decimal integer, else the fallback.
template <size_t N>
int KeywordOrNumber(const CStringW& sText, const SKeyword (&keywords)[N], int nFallback) {
  int nValue = nFallback;
  if (FindKeyword(sText, keywords, N, &nValue)) return nValue;
  return ParseDecimal(sText, nFallback);
}

// The low 8 bits of the two's-complement value.
inline BYTE LowByte(int nValue) { return static_cast<BYTE>(static_cast<unsigned>(nValue) & 0xFFu); }

// Truncated toward zero and saturated at the 32-bit limits; NaN gives 0.
int TruncateSaturated(double dValue);

// A colour component: the fraction times 255 truncated toward zero, its low
// 8 bits (so 2 gives 254 and 40 gives 216). NaN, infinities and products no
// 64-bit integer holds give 0.
BYTE FractionByte(double dFraction);

// As _wtof for narrow text.
double ParseDouble(const char* psText);

}  // namespace Kiv::UX::UI::Panel::LoadHelper
