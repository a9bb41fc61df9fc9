#pragma once
// Searching, extracting, replacing, tokenizing and trimming: members of CStringT, defined for the one explicit
// instantiation of the strings in StringT.cpp, the only file that includes
// this one.

#include <algorithm>

#include "platform/str/CharType.h"
#include "platform/str/StringT.h"

namespace kiv::platform::strings {

template <typename C>
bool InSet(C ch, const C* pszSet) {
  for (; *pszSet; ++pszSet)
    if (*pszSet == ch) return true;
  return false;
}

template <typename C>
bool IsSpaceTarget(C ch, const C*) {
  return KivIsSpace(ch);
}

template <typename C>
bool IsCharTarget(C ch, const C* pch) {
  return ch == *pch;
}

template <typename C>
bool IsSetTarget(C ch, const C* pszSet) {
  return pszSet && InSet(ch, pszSet);
}

}  // namespace kiv::platform::strings

template <typename B>
int CStringT<B>::Find(XCHAR ch, int iStart) const {
  if (iStart < 0 || iStart >= GetLength()) return -1;
  const size_t n = m_str.find(ch, static_cast<size_t>(iStart));
  return n == Storage::npos ? -1 : static_cast<int>(n);
}

template <typename B>
int CStringT<B>::Find(PCXSTR pszSub, int iStart) const {
  if (!pszSub || iStart < 0 || iStart > GetLength()) return -1;
  const size_t n = m_str.find(pszSub, static_cast<size_t>(iStart));
  return n == Storage::npos ? -1 : static_cast<int>(n);
}

template <typename B>
int CStringT<B>::ReverseFind(XCHAR ch) const {
  const size_t n = m_str.rfind(ch);
  return n == Storage::npos ? -1 : static_cast<int>(n);
}

template <typename B>
CStringT<B> CStringT<B>::Left(int nCount) const {
  return Mid(0, nCount);
}

template <typename B>
CStringT<B> CStringT<B>::Right(int nCount) const {
  const int n = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - n, n);
}

template <typename B>
CStringT<B> CStringT<B>::Mid(int iFirst) const {
  return Mid(iFirst, GetLength());
}

template <typename B>
CStringT<B> CStringT<B>::Mid(int iFirst, int nCount) const {
  const long long nLength = GetLength();
  const long long iFrom = std::clamp<long long>(iFirst, 0, nLength);
  const long long n = std::clamp<long long>(nCount, 0, nLength - iFrom);
  if (iFrom == 0 && n == nLength) return *this;
  return CStringT(m_str.data() + iFrom, static_cast<int>(n));
}

template <typename B>
int CStringT<B>::Replace(XCHAR chOld, XCHAR chNew) {
  if (chOld == chNew) return 0;
  int nCount = 0;
  for (XCHAR& c : m_str) {
    if (c == chOld) {
      c = chNew;
      ++nCount;
    }
  }
  return nCount;
}

template <typename B>
int CStringT<B>::Replace(PCXSTR pszOld, PCXSTR pszNew) {
  const size_t nOld = pszOld ? std::char_traits<XCHAR>::length(pszOld) : 0;
  if (nOld == 0) return 0;
  Storage out;
  int nCount = 0;
  size_t iFrom = 0;
  for (size_t i; (i = m_str.find(pszOld, iFrom, nOld)) != Storage::npos; iFrom = i + nOld, ++nCount) {
    out.append(m_str, iFrom, i - iFrom);
    if (pszNew) out.append(pszNew);
  }
  if (nCount == 0) return 0;
  out.append(m_str, iFrom);
  m_str.swap(out);
  return nCount;
}

template <typename B>
int CStringT<B>::Remove(XCHAR ch) {
  const size_t nBefore = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(nBefore - m_str.size());
}

template <typename B>
CStringT<B> CStringT<B>::Tokenize(PCXSTR pszTokens, int& iStart) const {
  if (iStart < 0) AtlThrow(E_INVALIDARG);
  const size_t nLength = m_str.size();
  const size_t iPlace = static_cast<size_t>(iStart);
  if (iPlace < nLength && (!pszTokens || !*pszTokens)) {
    // Nothing separates: the rest is one token, and the next call ends.
    iStart = GetLength();
    return Mid(static_cast<int>(iPlace));
  }
  if (iPlace < nLength) {
    const size_t iFrom = m_str.find_first_not_of(pszTokens, iPlace);
    if (iFrom != Storage::npos) {
      size_t iUntil = m_str.find_first_of(pszTokens, iFrom);
      if (iUntil == Storage::npos) iUntil = nLength;
      iStart = static_cast<int>(iUntil + 1);
      return CStringT(m_str.data() + iFrom, static_cast<int>(iUntil - iFrom));
    }
  }
  iStart = -1;
  return CStringT();
}

template <typename B>
void CStringT<B>::TrimLeftWhere(bool (*pred)(XCHAR, PCXSTR), PCXSTR pszTargets) {
  size_t n = 0;
  while (n < m_str.size() && pred(m_str[n], pszTargets)) ++n;
  m_str.erase(0, n);
}

template <typename B>
void CStringT<B>::TrimRightWhere(bool (*pred)(XCHAR, PCXSTR), PCXSTR pszTargets) {
  size_t n = m_str.size();
  while (n > 0 && pred(m_str[n - 1], pszTargets)) --n;
  m_str.resize(n);
}

template <typename B>
CStringT<B>& CStringT<B>::TrimLeft() {
  TrimLeftWhere(&kiv::platform::strings::IsSpaceTarget<XCHAR>, nullptr);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::TrimLeft(XCHAR chTarget) {
  TrimLeftWhere(&kiv::platform::strings::IsCharTarget<XCHAR>, &chTarget);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::TrimLeft(PCXSTR pszTargets) {
  TrimLeftWhere(&kiv::platform::strings::IsSetTarget<XCHAR>, pszTargets);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::TrimRight() {
  TrimRightWhere(&kiv::platform::strings::IsSpaceTarget<XCHAR>, nullptr);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::TrimRight(XCHAR chTarget) {
  TrimRightWhere(&kiv::platform::strings::IsCharTarget<XCHAR>, &chTarget);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::TrimRight(PCXSTR pszTargets) {
  TrimRightWhere(&kiv::platform::strings::IsSetTarget<XCHAR>, pszTargets);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::Trim() {
  return TrimRight().TrimLeft();
}

template <typename B>
CStringT<B>& CStringT<B>::Trim(XCHAR chTarget) {
  return TrimRight(chTarget).TrimLeft(chTarget);
}

template <typename B>
CStringT<B>& CStringT<B>::Trim(PCXSTR pszTargets) {
  return TrimRight(pszTargets).TrimLeft(pszTargets);
}
