#include "platform/str/CrtCopy.h"

#include "platform/str/CrtSearch.h"

namespace {

// Copies n units and the terminator; the caller checked the room.
void Put(WCHAR* pDest, const WCHAR* pSrc, size_t n) {
  for (size_t i = 0; i < n; ++i) pDest[i] = pSrc[i];
  pDest[n] = 0;
}

errno_t Fail(WCHAR* pszDest, errno_t e) {
  pszDest[0] = 0;
  return e;
}

}  // namespace

errno_t wcscpy_s(WCHAR* pszDest, size_t nDestSize, const WCHAR* pszSrc) {
  if (pszDest && nDestSize && !pszSrc) return Fail(pszDest, EINVAL);
  return wcsncpy_s(pszDest, nDestSize, pszSrc, KivWcsLen(pszSrc));
}

errno_t wcsncpy_s(WCHAR* pszDest, size_t nDestSize, const WCHAR* pszSrc, size_t nCount) {
  if (!pszDest || nDestSize == 0) return EINVAL;
  if (!pszSrc) return nCount == 0 ? Fail(pszDest, 0) : Fail(pszDest, EINVAL);
  const size_t n = KivWcsNLen(pszSrc, nCount);
  if (n < nDestSize) {
    Put(pszDest, pszSrc, n);
    return 0;
  }
  if (nCount != _TRUNCATE) return Fail(pszDest, ERANGE);
  Put(pszDest, pszSrc, nDestSize - 1);
  return STRUNCATE;
}

errno_t wcscat_s(WCHAR* pszDest, size_t nDestSize, const WCHAR* pszSrc) {
  if (!pszDest || nDestSize == 0) return EINVAL;
  if (!pszSrc) return Fail(pszDest, EINVAL);
  const size_t nHave = KivWcsNLen(pszDest, nDestSize);
  if (nHave == nDestSize) return Fail(pszDest, EINVAL);  // no terminator inside the buffer
  const size_t n = KivWcsLen(pszSrc);
  if (n >= nDestSize - nHave) return Fail(pszDest, ERANGE);
  Put(pszDest + nHave, pszSrc, n);
  return 0;
}
