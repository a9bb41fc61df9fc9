#include "platform/str/Formatter.h"

#include <climits>
#include <cstddef>
#include <type_traits>

#include "platform/str/FormatDirective.h"
#include "platform/str/TextConvert.h"

namespace kiv::platform {
namespace {

using detail::AsciiText;
using detail::FormatDirective;
using detail::FormatSize;

template <typename C>
constexpr bool kWide = std::is_same_v<C, char16_t>;

template <typename S>
size_t BoundedLength(const S* p, int nMax) {
  size_t n = 0;
  while ((nMax < 0 || n < static_cast<size_t>(nMax)) && p[n]) ++n;
  return n;
}

template <typename C>
class Formatter {
 public:
  Formatter(StringStorage<C>& out, va_list args, size_t nLimit) : m_out(out), m_nStart(out.size()), m_nLimit(nLimit) {
    va_copy(m_args, args);
  }
  ~Formatter() { va_end(m_args); }
  Formatter(const Formatter&) = delete;
  Formatter& operator=(const Formatter&) = delete;

  FormatResult Run(const C* p) {
    while (*p && m_eResult == FormatResult::Complete) {
      if (*p != C('%')) {
        const C* q = p;
        while (*q && *q != C('%')) ++q;
        Put(p, static_cast<size_t>(q - p));
        p = q;
        continue;
      }
      const C* pStart = p;
      FormatDirective directive;
      p = Parse(p + 1, directive);
      if (m_eResult != FormatResult::Complete) break;
      if (directive.cConversion) {
        directive.nRoom = Room();
        Convert(directive);
        ++p;
      } else {
        if (*p) ++p;  // the offending character goes out with the rest
        Put(pStart, static_cast<size_t>(p - pStart));
      }
    }
    return m_eResult;
  }

 private:
  static bool IsDigit(C c) { return c >= C('0') && c <= C('9'); }

  size_t Room() const {
    const size_t nUsed = m_out.size() - m_nStart;
    return nUsed < m_nLimit ? m_nLimit - nUsed : 0;
  }

  // Everything goes out through Put and PutRepeat, which stop at the limit.
  template <typename It>
  void Put(It first, size_t n) {
    const size_t nRoom = Room();
    if (n > nRoom) m_eResult = FormatResult::Cut;
    m_out.append(first, first + static_cast<ptrdiff_t>(n > nRoom ? nRoom : n));
  }

  void PutRepeat(size_t n, C c) {
    const size_t nRoom = Room();
    if (n > nRoom) m_eResult = FormatResult::Cut;
    m_out.append(n > nRoom ? nRoom : n, c);
  }

  // A decimal count; one beyond INT_MAX fails the format.
  int ReadNumber(const C*& p) {
    long long n = 0;
    while (IsDigit(*p)) {
      n = n * 10 + (*p++ - C('0'));
      if (n > INT_MAX) {
        m_eResult = FormatResult::Invalid;
        n = INT_MAX;
      }
    }
    return static_cast<int>(n);
  }

  void ReadFlags(const C*& p, FormatDirective& directive) {
    for (;; ++p) {
      switch (*p) {
        case C('-'): directive.bLeft = true; continue;
        case C('+'): directive.bPlus = true; continue;
        case C(' '): directive.bSpace = true; continue;
        case C('0'): directive.bZero = true; continue;
        case C('#'): directive.bAlt = true; continue;
        default: return;
      }
    }
  }

  void ReadWidth(const C*& p, FormatDirective& directive) {
    if (*p == C('*')) {
      ++p;
      const int n = va_arg(m_args, int);
      if (n < 0) directive.bLeft = true;
      if (n == INT_MIN) m_eResult = FormatResult::Invalid;  // its magnitude is beyond INT_MAX
      directive.nWidth = n == INT_MIN ? INT_MAX : (n < 0 ? -n : n);
    } else {
      directive.nWidth = ReadNumber(p);
    }
  }

  void ReadPrecision(const C*& p, FormatDirective& directive) {
    if (*p != C('.')) return;
    ++p;
    if (*p == C('*')) {
      ++p;
      const int n = va_arg(m_args, int);
      directive.nPrecision = n < 0 ? -1 : n;
    } else {
      directive.nPrecision = ReadNumber(p);
    }
  }

  static void ReadSize(const C*& p, FormatDirective& directive) {
    auto at = [&](int i, char c) { return p[i] == C(c); };
    if (at(0, 'h')) {
      directive.eSize = at(1, 'h') ? FormatSize::Char : FormatSize::Short;
      p += at(1, 'h') ? 2 : 1;
    } else if (at(0, 'l')) {
      directive.eSize = at(1, 'l') ? FormatSize::LongLong : FormatSize::Long;
      p += at(1, 'l') ? 2 : 1;
    } else if (at(0, 'I') && at(1, '6') && at(2, '4')) {
      directive.eSize = FormatSize::LongLong;
      p += 3;
    } else if (at(0, 'I') && at(1, '3') && at(2, '2')) {
      directive.eSize = FormatSize::Default;
      p += 3;
    } else if (at(0, 'I') || at(0, 'z') || at(0, 't')) {
      directive.eSize = FormatSize::Pointer;
      ++p;
    } else if (at(0, 'L')) {
      directive.eSize = FormatSize::LongDouble;
      ++p;
    } else if (at(0, 'w')) {
      directive.eSize = FormatSize::Wide;
      ++p;
    }
  }

  static bool IsConversion(C c) {
    if (c <= 0 || c > 0x7F) return false;
    for (const char* k = "diuoxXcCsSpfFeEgGaA%"; *k; ++k)
      if (c == C(*k)) return true;
    return false;
  }

  // Reads flags, width, precision and size; on return p is at the conversion
  // letter, and directive.cConversion is set when it is a valid one.
  const C* Parse(const C* p, FormatDirective& directive) {
    ReadFlags(p, directive);
    ReadWidth(p, directive);
    ReadPrecision(p, directive);
    ReadSize(p, directive);
    if (IsConversion(*p)) directive.cConversion = static_cast<char>(*p);
    return p;
  }

  // Whether a %s or %c argument is wide, by conversion, size and format width.
  static bool WideArgument(const FormatDirective& directive) {
    if (directive.eSize == FormatSize::Long || directive.eSize == FormatSize::Wide) return true;
    if (directive.eSize == FormatSize::Short) return false;
    const bool bNatural = directive.cConversion == 's' || directive.cConversion == 'c';
    return bNatural == kWide<C>;
  }

  void Convert(const FormatDirective& directive) {
    switch (directive.cConversion) {
      case '%': return PutRepeat(1, C('%'));
      case 'd':
      case 'i': return Signed(directive);
      case 'u':
      case 'o':
      case 'x':
      case 'X': return Unsigned(directive);
      case 'p': return PutAscii(detail::FormatPointer(directive, reinterpret_cast<uintptr_t>(va_arg(m_args, void*))));
      case 's':
      case 'S': return String(directive);
      case 'c':
      case 'C': return Char(directive);
      default: return Float(directive);
    }
  }

  void Signed(const FormatDirective& directive) {
    long long v;
    switch (directive.eSize) {
      case FormatSize::Char: v = static_cast<signed char>(va_arg(m_args, int)); break;
      case FormatSize::Short: v = static_cast<short>(va_arg(m_args, int)); break;
      case FormatSize::LongLong: v = va_arg(m_args, long long); break;
      case FormatSize::Pointer: v = va_arg(m_args, ptrdiff_t); break;
      default: v = va_arg(m_args, int); break;
    }
    const uint64_t nMagnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    PutAscii(detail::FormatInteger(directive, nMagnitude, v < 0));
  }

  void Unsigned(const FormatDirective& directive) {
    uint64_t v;
    switch (directive.eSize) {
      case FormatSize::Char: v = static_cast<unsigned char>(va_arg(m_args, unsigned)); break;
      case FormatSize::Short: v = static_cast<unsigned short>(va_arg(m_args, unsigned)); break;
      case FormatSize::LongLong: v = va_arg(m_args, unsigned long long); break;
      case FormatSize::Pointer: v = va_arg(m_args, size_t); break;
      default: v = va_arg(m_args, unsigned); break;
    }
    PutAscii(detail::FormatInteger(directive, v, false));
  }

  void Float(const FormatDirective& directive) {
    if (directive.eSize == FormatSize::LongDouble)
      PutAscii(detail::FormatFloat(directive, va_arg(m_args, long double)));
    else
      PutAscii(detail::FormatFloat(directive, va_arg(m_args, double)));
  }

  void String(const FormatDirective& directive) {
    StringStorage<C> text;
    if (WideArgument(directive)) {
      const char16_t* p = va_arg(m_args, const char16_t*);
      if (!p) p = u"(null)";
      AppendText(text, p, BoundedLength(p, directive.nPrecision));
    } else {
      const char* p = va_arg(m_args, const char*);
      if (!p) p = "(null)";
      AppendText(text, p, BoundedLength(p, directive.nPrecision));
    }
    PutPadded(directive, text);
  }

  void Char(const FormatDirective& directive) {
    StringStorage<C> text;
    const int v = va_arg(m_args, int);
    if (WideArgument(directive)) {
      const char16_t ch = static_cast<char16_t>(v);
      AppendText(text, &ch, 1);
    } else {
      const char ch = static_cast<char>(v);
      AppendText(text, &ch, 1);
    }
    PutPadded(directive, text);
  }

  // Strings and characters pad with zeros too when asked, as the platform does.
  void PutPadded(const FormatDirective& directive, const StringStorage<C>& text) {
    const size_t nWidth = static_cast<size_t>(directive.nWidth);
    const size_t nPad = text.size() < nWidth ? nWidth - text.size() : 0;
    const C cPad = directive.bZero && !directive.bLeft ? C('0') : C(' ');
    if (!directive.bLeft) PutRepeat(nPad, cPad);
    Put(text.begin(), text.size());
    if (directive.bLeft) PutRepeat(nPad, cPad);
  }

  void PutAscii(const AsciiText& s) { Put(s.begin(), s.size()); }

  StringStorage<C>& m_out;
  const size_t m_nStart;
  const size_t m_nLimit;
  FormatResult m_eResult = FormatResult::Complete;
  va_list m_args;
};

}  // namespace

FormatResult AppendFormatV(StringStorage<char16_t>& out, const char16_t* pszFormat, va_list args, size_t nLimit) {
  if (!pszFormat) return FormatResult::Complete;
  return Formatter<char16_t>(out, args, nLimit).Run(pszFormat);
}

FormatResult AppendFormatV(StringStorage<char>& out, const char* pszFormat, va_list args, size_t nLimit) {
  if (!pszFormat) return FormatResult::Complete;
  return Formatter<char>(out, args, nLimit).Run(pszFormat);
}

}  // namespace kiv::platform
