#pragma once
// Comparison and case: members of CStringT, defined for the one explicit
// instantiation of the strings in StringT.cpp, the only file that includes
// this one.

#include "platform/str/CharType.h"
#include "platform/str/CrtCompare.h"
#include "platform/str/StringT.h"

namespace kiv::platform::strings {

inline int CompareNoCaseOf(const char* a, const char* b) { return _stricmp(a, b); }
inline int CompareNoCaseOf(const char16_t* a, const char16_t* b) { return _wcsicmp(a, b); }

}  // namespace kiv::platform::strings

template <typename B>
int CStringT<B>::Compare(PCXSTR psz) const {
  const int n = m_str.compare(psz ? psz : m_str.c_str() + m_str.size());
  return (n > 0) - (n < 0);
}

template <typename B>
int CStringT<B>::CompareNoCase(PCXSTR psz) const {
  static const XCHAR kEmpty[1] = {};
  return kiv::platform::strings::CompareNoCaseOf(m_str.c_str(), psz ? psz : kEmpty);
}

template <typename B>
CStringT<B>& CStringT<B>::MakeLower() {
  for (XCHAR& c : m_str) c = KivToLower(c);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::MakeUpper() {
  for (XCHAR& c : m_str) c = KivToUpper(c);
  return *this;
}
