#include "platform/str/CrtParse.h"

#include <locale.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/str/CharType.h"

namespace {

template <typename C>
const C* SkipSpace(const C* p) {
  while (KivIsSpace(*p)) ++p;
  return p;
}

template <typename C>
bool IsDigit(C c) {
  return c >= C('0') && c <= C('9');
}

template <typename C>
int HexValue(C c) {
  if (IsDigit(c)) return c - C('0');
  if (c >= C('a') && c <= C('f')) return c - C('a') + 10;
  if (c >= C('A') && c <= C('F')) return c - C('A') + 10;
  return -1;
}

// Sign and decimal digits, saturating at the limits of the 32-bit range.
template <typename C>
int32_t ParseSaturating(const C* p) {
  if (!p) return 0;
  p = SkipSpace(p);
  const bool bNegative = *p == C('-');
  if (*p == C('-') || *p == C('+')) ++p;
  const long long nLimit = bNegative ? -static_cast<long long>(INT32_MIN) : INT32_MAX;
  long long n = 0;
  for (; IsDigit(*p); ++p) n = std::min(n * 10 + (*p - C('0')), nLimit);
  return static_cast<int32_t>(bNegative ? -n : n);
}

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

int _wtoi(const WCHAR* psz) { return ParseSaturating(psz); }

LONG _wtol(const WCHAR* psz) { return ParseSaturating(psz); }

int KivAtoi(const char* psz) { return ParseSaturating(psz); }

double _wtof(const WCHAR* psz) {
  if (!psz) return 0;
  psz = SkipSpace(psz);
  // Only ASCII can belong to a number; strtod_l sees where it ends.
  std::string ascii;
  for (; *psz && *psz < 0x80; ++psz) ascii.push_back(static_cast<char>(*psz));
  return strtod_l(ascii.c_str(), nullptr, CLocale());
}

BOOL StrToIntExW(const WCHAR* pszString, STIF_FLAGS dwFlags, int* piRet) {
  if (!piRet) return FALSE;
  *piRet = 0;
  if (!pszString) return FALSE;
  const WCHAR* p = SkipSpace(pszString);
  const bool bNegative = *p == u'-';
  if (*p == u'-' || *p == u'+') ++p;
  uint32_t n = 0;
  if ((dwFlags & STIF_SUPPORT_HEX) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && HexValue(p[2]) >= 0) {
    for (p += 2; HexValue(*p) >= 0; ++p) n = n * 16 + static_cast<uint32_t>(HexValue(*p));
    *piRet = static_cast<int>(n);
    return TRUE;
  }
  if (!IsDigit(*p)) return FALSE;
  for (; IsDigit(*p); ++p) n = n * 10 + static_cast<uint32_t>(*p - u'0');
  *piRet = static_cast<int>(bNegative ? 0u - n : n);
  return TRUE;
}
