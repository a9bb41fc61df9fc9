#include "platform/str/CrtCompare.h"

#include <type_traits>

#include "platform/str/CharType.h"

namespace {

template <typename C>
using Unit = std::conditional_t<sizeof(C) == 1, unsigned char, char16_t>;

template <typename C, typename Fold>
int CompareUnits(const C* a, const C* b, size_t nCount, Fold fold) {
  if (!a || !b) return _NLSCMPERROR;
  for (size_t i = 0; i < nCount; ++i) {
    const int ca = static_cast<Unit<C>>(fold(a[i]));
    const int cb = static_cast<Unit<C>>(fold(b[i]));
    if (ca != cb || ca == 0) return ca - cb;
  }
  return 0;
}

template <typename C>
C Same(C c) {
  return c;
}

template <typename C>
C Lower(C c) {
  return KivToLower(c);
}

constexpr size_t kAll = static_cast<size_t>(-1);

}  // namespace

int _wcsicmp(const WCHAR* psz1, const WCHAR* psz2) { return CompareUnits(psz1, psz2, kAll, Lower<WCHAR>); }

int _wcsnicmp(const WCHAR* psz1, const WCHAR* psz2, size_t nCount) {
  return CompareUnits(psz1, psz2, nCount, Lower<WCHAR>);
}

int _stricmp(const char* psz1, const char* psz2) { return CompareUnits(psz1, psz2, kAll, Lower<char>); }

int _strnicmp(const char* psz1, const char* psz2, size_t nCount) {
  return CompareUnits(psz1, psz2, nCount, Lower<char>);
}

int KivWcsCmp(const WCHAR* psz1, const WCHAR* psz2) { return CompareUnits(psz1, psz2, kAll, Same<WCHAR>); }

int KivWcsNCmp(const WCHAR* psz1, const WCHAR* psz2, size_t nCount) {
  return CompareUnits(psz1, psz2, nCount, Same<WCHAR>);
}
