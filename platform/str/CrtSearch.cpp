#include "platform/str/CrtSearch.h"

#include <string_view>

size_t KivWcsLen(const WCHAR* psz) { return psz ? std::char_traits<WCHAR>::length(psz) : 0; }

size_t KivWcsNLen(const WCHAR* psz, size_t nMax) {
  size_t n = 0;
  if (psz)
    while (n < nMax && psz[n]) ++n;
  return n;
}

const WCHAR* KivWcsChr(const WCHAR* psz, WCHAR ch) {
  if (!psz) return nullptr;
  for (;; ++psz) {
    if (*psz == ch) return psz;
    if (!*psz) return nullptr;
  }
}

const WCHAR* KivWcsRChr(const WCHAR* psz, WCHAR ch) {
  if (!psz) return nullptr;
  const WCHAR* pFound = nullptr;
  for (;; ++psz) {
    if (*psz == ch) pFound = psz;
    if (!*psz) return pFound;
  }
}

const WCHAR* KivWcsStr(const WCHAR* psz, const WCHAR* pszSub) {
  if (!psz || !pszSub) return nullptr;
  const std::u16string_view s(psz);
  const size_t n = s.find(pszSub);
  return n == std::u16string_view::npos ? nullptr : psz + n;
}
