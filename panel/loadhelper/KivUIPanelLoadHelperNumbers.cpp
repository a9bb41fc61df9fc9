// CKivUIPanelLoadHelper: the keyword lookup and the number steps its
// converters share.
#include <climits>
#include <cmath>
#include <cstdint>

#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"
#include "platform/Str.h"

namespace Kiv::UX::UI::Panel::LoadHelper {

// Looks keywords up and converts numbers for the converters, testing ranges before each narrowing
// cast because an out-of-range cast from double to integer is undefined. The lookup scans linearly
// and leaves *pnValue alone when nothing matches.
bool FindKeyword(const CStringW& sText, const SKeyword* pKeywords, size_t nCount, int* pnValue) {
  for (size_t i = 0; i < nCount; ++i) {
    if (_wcsicmp(sText, pKeywords[i].pcsKeyword) == 0) {
      *pnValue = pKeywords[i].nValue;
      return true;
    }
  }
  return false;
}

int ParseDecimal(const CStringW& sText, int nFallback) {
  int nWrapped = 0;
  // Used only to learn whether the text holds a number, as _wtoi() returns 0 for "0" and "abc"
  // alike.
  if (!StrToIntExW(sText, STIF_DEFAULT, &nWrapped)) return nFallback;
  // Same syntax as StrToIntExW, but saturating instead of wrapping.
  return _wtoi(sText);
}

int TruncateSaturated(double dValue) {
  if (std::isnan(dValue)) return 0;
  if (dValue <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (dValue >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(dValue);
}

BYTE FractionByte(double dFraction) {
  const double dProduct = dFraction * 255.0;
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0. A
  // fraction of -1 passes as -255 and keeps the low byte 1.
  if (!(dProduct >= -0x1p63 && dProduct < 0x1p63)) return 0;
  return static_cast<BYTE>(static_cast<uint64_t>(static_cast<int64_t>(dProduct)) & 0xFFu);
}

double ParseDouble(const char* psText) { return _wtof(CStringW(psText)); }

}  // namespace Kiv::UX::UI::Panel::LoadHelper
