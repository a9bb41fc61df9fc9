// Construction, assignment, concatenation, element and buffer access, formatting.
#include "platform/str/StringT.h"

#include <climits>

#include "platform/str/Formatter.h"
#include "platform/str/StringTCase.h"
#include "platform/str/StringTSearch.h"
#include "platform/str/TextConvert.h"

namespace {

template <typename C>
size_t LengthOf(const C* p) {
  return p ? std::char_traits<C>::length(p) : 0;
}

// A counted argument: a negative count, or a null pointer with a count, is
// refused.
template <typename C>
size_t CheckedCount(const C* p, int nLength) {
  if (nLength < 0 || (!p && nLength > 0)) AtlThrow(E_INVALIDARG);
  return static_cast<size_t>(nLength);
}

// Formats into s no more than a string of nLength units can still take: a
// width or precision beyond INT_MAX is a bad argument, a text beyond the
// length a string can have is out of memory.
template <typename C>
void FormatWithin(kiv::platform::StringStorage<C>& s, const C* pszFormat, va_list args, size_t nLength) {
  const size_t nRoom = nLength < kiv::platform::kFormatNoLimit ? kiv::platform::kFormatNoLimit - nLength : 0;
  switch (kiv::platform::AppendFormatV(s, pszFormat, args, nRoom)) {
    case kiv::platform::FormatResult::Complete: return;
    case kiv::platform::FormatResult::Cut: AtlThrow(E_OUTOFMEMORY);
    case kiv::platform::FormatResult::Invalid: AtlThrow(E_INVALIDARG);
  }
}

}  // namespace

template <typename B>
CStringT<B>::CStringT(PCXSTR psz) {
  if (psz) m_str.assign(psz);
}

template <typename B>
CStringT<B>::CStringT(PCYSTR psz) {
  kiv::platform::AppendText(m_str, psz, LengthOf(psz));
}

template <typename B>
CStringT<B>::CStringT(const CStringT<YCHAR>& other) {
  kiv::platform::AppendText(m_str, other.GetString(), static_cast<size_t>(other.GetLength()));
}

template <typename B>
CStringT<B>::CStringT(PCXSTR pch, int nLength) {
  const size_t n = CheckedCount(pch, nLength);
  if (n) m_str.assign(pch, n);
}

template <typename B>
CStringT<B>::CStringT(PCYSTR pch, int nLength) {
  const size_t n = CheckedCount(pch, nLength);
  if (n) kiv::platform::AppendText(m_str, pch, n);
}

template <typename B>
CStringT<B>::CStringT(XCHAR ch, int nRepeat) {
  if (nRepeat < 0) AtlThrow(E_INVALIDARG);
  m_str.assign(static_cast<size_t>(nRepeat), ch);
}

template <typename B>
CStringT<B>& CStringT<B>::operator=(PCXSTR psz) {
  // psz may point into this string.
  Storage s;
  if (psz) s.assign(psz);
  m_str.swap(s);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::operator=(PCYSTR psz) {
  return *this = CStringT(psz);
}

template <typename B>
CStringT<B>& CStringT<B>::operator=(const CStringT<YCHAR>& other) {
  return *this = CStringT(other);
}

template <typename B>
CStringT<B>& CStringT<B>::operator=(XCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::operator+=(const CStringT& s) {
  m_str.append(s.m_str);
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::operator+=(PCXSTR psz) {
  if (psz) m_str.append(psz);  // append copes with text inside this string
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::operator+=(PCYSTR psz) {
  kiv::platform::AppendText(m_str, psz, LengthOf(psz));
  return *this;
}

template <typename B>
CStringT<B>& CStringT<B>::operator+=(XCHAR ch) {
  m_str.push_back(ch);
  return *this;
}

template <typename B>
CStringT<B> CStringT<B>::Concat(const CStringT& a, PCXSTR b, int nLength) {
  const size_t n = nLength < 0 ? LengthOf(b) : static_cast<size_t>(nLength);
  CStringT r;
  r.m_str.reserve(a.m_str.size() + n);
  r.m_str.append(a.m_str);
  if (n) r.m_str.append(b, n);
  return r;
}

template <typename B>
typename CStringT<B>::XCHAR CStringT<B>::At(long long iChar) const {
  if (iChar < 0 || iChar > static_cast<long long>(m_str.size())) AtlThrow(E_INVALIDARG);
  return m_str.c_str()[iChar];
}

template <typename B>
typename CStringT<B>::XCHAR CStringT<B>::GetAt(int iChar) const {
  return At(iChar);
}

template <typename B>
void CStringT<B>::SetAt(int iChar, XCHAR ch) {
  if (iChar < 0 || iChar >= GetLength()) AtlThrow(E_INVALIDARG);
  m_str[static_cast<size_t>(iChar)] = ch;
}

template <typename B>
typename CStringT<B>::PXSTR CStringT<B>::GetBuffer() {
  return m_str.data();
}

template <typename B>
typename CStringT<B>::PXSTR CStringT<B>::GetBuffer(int nMinBufferLength) {
  if (nMinBufferLength < 0) AtlThrow(E_INVALIDARG);
  if (static_cast<size_t>(nMinBufferLength) > m_str.size()) m_str.resize(static_cast<size_t>(nMinBufferLength));
  return m_str.data();
}

template <typename B>
typename CStringT<B>::PXSTR CStringT<B>::GetBufferSetLength(int nLength) {
  if (nLength < 0) AtlThrow(E_INVALIDARG);
  m_str.resize(static_cast<size_t>(nLength));
  return m_str.data();
}

template <typename B>
void CStringT<B>::ReleaseBuffer(int nNewLength) {
  // The caller may have written a terminator anywhere inside the buffer, or
  // filled it completely; the storage keeps its own terminator after it.
  size_t n = m_str.size();
  if (nNewLength < 0)
    n = std::char_traits<XCHAR>::length(m_str.c_str());
  else if (static_cast<size_t>(nNewLength) < n)
    n = static_cast<size_t>(nNewLength);
  m_str.resize(n);
}

template <typename B>
void CStringT<B>::FormatArgs(PCXSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

template <typename B>
void CStringT<B>::FormatV(PCXSTR pszFormat, va_list args) {
  if (!pszFormat) AtlThrow(E_INVALIDARG);
  // The arguments may point into this string.
  Storage s;
  FormatWithin(s, pszFormat, args, 0);
  m_str.swap(s);
}

template <typename B>
void CStringT<B>::AppendFormatArgs(PCXSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

template <typename B>
void CStringT<B>::AppendFormatV(PCXSTR pszFormat, va_list args) {
  if (!pszFormat) AtlThrow(E_INVALIDARG);
  Storage s;
  FormatWithin(s, pszFormat, args, m_str.size());
  m_str.append(s);
}

// The one instantiation of the strings: every member defined out of line is
// visible here (StringTCase.h, StringTSearch.h).
template class CStringT<char>;
template class CStringT<char16_t>;
