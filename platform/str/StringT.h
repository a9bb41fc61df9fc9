#pragma once
// The ATL string classes: CStringA holds narrow (UTF-8) text, CStringW and
// MFC's CString hold UTF-16. Each converts from the other width on
// construction, assignment and +=. Lengths and positions are in code units.
// A bad index or length throws CAtlException(E_INVALIDARG), an allocation
// failure CAtlException(E_OUTOFMEMORY).

#include <compare>
#include <concepts>
#include <cstdarg>
#include <type_traits>

#include "platform/base/Types.h"
#include "platform/str/Formatter.h"
#include "platform/str/StringAllocator.h"

template <typename BaseType>
class CStringT {
 public:
  using XCHAR = BaseType;
  using YCHAR = std::conditional_t<std::is_same_v<BaseType, char>, char16_t, char>;
  using PXSTR = XCHAR*;
  using PCXSTR = const XCHAR*;
  using PYSTR = YCHAR*;
  using PCYSTR = const YCHAR*;

  CStringT() noexcept = default;
  CStringT(const CStringT&) = default;
  CStringT(CStringT&&) noexcept = default;
  CStringT(PCXSTR psz);                    // NOLINT: implicit, as on the platform; null gives empty
  CStringT(PCYSTR psz);                    // NOLINT
  CStringT(const CStringT<YCHAR>& other);  // NOLINT
  CStringT(PCXSTR pch, int nLength);
  CStringT(PCYSTR pch, int nLength);
  explicit CStringT(XCHAR ch, int nRepeat = 1);
  ~CStringT() = default;

  CStringT& operator=(const CStringT&) = default;
  CStringT& operator=(CStringT&&) noexcept = default;
  CStringT& operator=(PCXSTR psz);
  CStringT& operator=(PCYSTR psz);
  CStringT& operator=(const CStringT<YCHAR>& other);
  CStringT& operator=(XCHAR ch);

  CStringT& operator+=(const CStringT& s);
  CStringT& operator+=(PCXSTR psz);
  CStringT& operator+=(PCYSTR psz);
  CStringT& operator+=(XCHAR ch);

  int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const noexcept { return m_str.empty(); }
  void Empty() noexcept { m_str.clear(); }
  PCXSTR GetString() const noexcept { return m_str.c_str(); }
  operator PCXSTR() const noexcept { return m_str.c_str(); }  // NOLINT

  // Index 0 to GetLength() (the terminator) is readable; SetAt needs a
  // position inside the text.
  XCHAR GetAt(int iChar) const;
  void SetAt(int iChar, XCHAR ch);
  template <std::integral I>
  XCHAR operator[](I iChar) const {
    return At(static_cast<long long>(iChar));
  }

  // A writable buffer of at least nMinBufferLength units plus the
  // terminator, holding the current text; ReleaseBuffer(-1) then takes the
  // length up to the first NUL, ReleaseBuffer(n) takes n units.
  PXSTR GetBuffer();
  PXSTR GetBuffer(int nMinBufferLength);
  PXSTR GetBufferSetLength(int nLength);
  void ReleaseBuffer(int nNewLength = -1);

  template <typename... Args>
  void Format(PCXSTR pszFormat, const Args&... args) {
    KIV_CHECK_FORMAT_ARGUMENTS(Args);
    FormatArgs(pszFormat, args...);
  }
  template <typename... Args>
  void AppendFormat(PCXSTR pszFormat, const Args&... args) {
    KIV_CHECK_FORMAT_ARGUMENTS(Args);
    AppendFormatArgs(pszFormat, args...);
  }
  void FormatV(PCXSTR pszFormat, va_list args);
  void AppendFormatV(PCXSTR pszFormat, va_list args);

  // Negative, zero or positive, unit by unit (narrow units unsigned); a null
  // pointer counts as empty text.
  int Compare(PCXSTR psz) const;
  // As Compare after lowering both sides (ASCII and Latin letters).
  int CompareNoCase(PCXSTR psz) const;
  CStringT& MakeLower();
  CStringT& MakeUpper();

  // Position of the first match at or after iStart, or -1.
  int Find(XCHAR ch, int iStart = 0) const;
  int Find(PCXSTR pszSub, int iStart = 0) const;
  int ReverseFind(XCHAR ch) const;
  // Counts are clamped to the text.
  CStringT Left(int nCount) const;
  CStringT Right(int nCount) const;
  CStringT Mid(int iFirst) const;
  CStringT Mid(int iFirst, int nCount) const;

  // The number of replacements or removals made.
  int Replace(XCHAR chOld, XCHAR chNew);
  int Replace(PCXSTR pszOld, PCXSTR pszNew);
  int Remove(XCHAR ch);

  // The next token at or after iStart: leading separators are skipped, so a
  // run of separators counts as one. At the end it returns empty text and
  // sets iStart to -1. An empty separator set gives the rest of the text.
  CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

  // Without an argument, white space (space, tab, CR, LF, VT, FF) goes.
  CStringT& Trim();
  CStringT& Trim(XCHAR chTarget);
  CStringT& Trim(PCXSTR pszTargets);
  CStringT& TrimLeft();
  CStringT& TrimLeft(XCHAR chTarget);
  CStringT& TrimLeft(PCXSTR pszTargets);
  CStringT& TrimRight();
  CStringT& TrimRight(XCHAR chTarget);
  CStringT& TrimRight(PCXSTR pszTargets);

  friend CStringT operator+(const CStringT& a, const CStringT& b) { return Concat(a, b.GetString(), b.GetLength()); }
  friend CStringT operator+(const CStringT& a, PCXSTR b) { return Concat(a, b, -1); }
  friend CStringT operator+(PCXSTR a, const CStringT& b) {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(const CStringT& a, XCHAR b) { return Concat(a, &b, 1); }
  friend CStringT operator+(XCHAR a, const CStringT& b) {
    CStringT r(a);
    r += b;
    return r;
  }

  friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) {
    return a.m_str.compare(b.m_str) <=> 0;
  }
  friend std::strong_ordering operator<=>(const CStringT& a, PCXSTR b) { return a.Compare(b) <=> 0; }

 private:
  using Storage = kiv::platform::StringStorage<XCHAR>;
  void FormatArgs(PCXSTR pszFormat, ...);
  void AppendFormatArgs(PCXSTR pszFormat, ...);
  static CStringT Concat(const CStringT& a, PCXSTR b, int nLength);
  XCHAR At(long long iChar) const;
  void TrimLeftWhere(bool (*pred)(XCHAR, PCXSTR), PCXSTR pszTargets);
  void TrimRightWhere(bool (*pred)(XCHAR, PCXSTR), PCXSTR pszTargets);

  Storage m_str;
};

extern template class CStringT<char>;
extern template class CStringT<char16_t>;

using CStringA = CStringT<char>;
using CStringW = CStringT<char16_t>;
using CString = CStringW;
