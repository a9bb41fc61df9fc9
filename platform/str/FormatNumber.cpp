#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/str/FormatDirective.h"

namespace kiv::platform::detail {
namespace {

int BaseOf(char c) {
  switch (c) {
    case 'o': return 8;
    case 'x':
    case 'X': return 16;
    default: return 10;
  }
}

void ToUpper(AsciiText& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
}

const char* SignOf(const FormatDirective& directive, bool bNegative) {
  if (bNegative) return "-";
  if (directive.bPlus) return "+";
  if (directive.bSpace) return " ";
  return "";
}

template <typename T>
AsciiText ToChars(T value, std::chars_format fmt, int nPrecision) {
  // Room for the longest fixed form of the type.
  const size_t nRoom =
      std::numeric_limits<T>::max_exponent10 + 40 + static_cast<size_t>(nPrecision < 0 ? 0 : nPrecision);
  AsciiText buf(nRoom, '\0');
  auto r = nPrecision < 0 ? std::to_chars(buf.data(), buf.data() + buf.size(), value, fmt)
                          : std::to_chars(buf.data(), buf.data() + buf.size(), value, fmt, nPrecision);
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  return buf;
}

// Puts a decimal point into a form that has none ('#' flag), before the exponent.
void ForcePoint(AsciiText& s, char cExponent) {
  if (s.find('.') != AsciiText::npos) return;
  const size_t e = s.find(cExponent);
  s.insert(e == AsciiText::npos ? s.size() : e, 1, '.');
}

// %g keeping its trailing zeros: fixed or scientific by the exponent that
// the scientific form with P - 1 digits would show.
template <typename T>
AsciiText GeneralKeepingZeros(T value, int nPrecision) {
  AsciiText sci = ToChars(value, std::chars_format::scientific, nPrecision - 1);
  const int nExp = std::atoi(sci.c_str() + sci.find('e') + 1);
  if (nPrecision > nExp && nExp >= -4) return ToChars(value, std::chars_format::fixed, nPrecision - 1 - nExp);
  return sci;
}

// Digits past this many after the point (or significant ones) are zeros for
// every value of the type: a longer precision only adds zeros.
template <typename T>
constexpr int kExactDigits = std::numeric_limits<T>::digits - std::numeric_limits<T>::min_exponent;

// The zeros that a precision beyond the exact digits adds, before the
// exponent; %g without '#' drops them.
void AddPrecisionZeros(AsciiText& body, const FormatDirective& directive, int nComputed) {
  const char cLower = static_cast<char>(directive.cConversion | 0x20);
  if (directive.nPrecision <= nComputed || (cLower == 'g' && !directive.bAlt)) return;
  const size_t nZeros = BoundedRepeat(static_cast<size_t>(directive.nPrecision - nComputed), directive);
  const size_t e = body.find(cLower == 'a' ? 'p' : 'e');
  body.insert(e == AsciiText::npos ? body.size() : e, nZeros, '0');
}

template <typename T>
AsciiText FiniteBody(const FormatDirective& directive, T value) {
  const int nPrec = directive.nPrecision < 0 ? 6 : std::min(directive.nPrecision, kExactDigits<T>);
  AsciiText body;
  switch (directive.cConversion | 0x20) {
    case 'f': body = ToChars(value, std::chars_format::fixed, nPrec); break;
    case 'e': body = ToChars(value, std::chars_format::scientific, nPrec); break;
    case 'g': {
      const int nP = nPrec == 0 ? 1 : nPrec;
      body = directive.bAlt ? GeneralKeepingZeros(value, nP) : ToChars(value, std::chars_format::general, nP);
      break;
    }
    default: body = ToChars(value, std::chars_format::hex, directive.nPrecision < 0 ? -1 : nPrec); break;
  }
  if (directive.bAlt) ForcePoint(body, (directive.cConversion | 0x20) == 'a' ? 'p' : 'e');
  AddPrecisionZeros(body, directive, nPrec);
  return body;
}

template <typename T>
AsciiText FormatFloatT(const FormatDirective& directive, T value) {
  const bool bNegative = std::signbit(value);
  const T magnitude = std::fabs(value);
  AsciiText prefix = SignOf(directive, bNegative);
  const bool bFinite = std::isfinite(magnitude);
  AsciiText body;
  if (!bFinite) {
    body = std::isnan(magnitude) ? "nan" : "inf";
  } else {
    body = FiniteBody(directive, magnitude);
    if ((directive.cConversion | 0x20) == 'a') prefix += "0x";
  }
  AsciiText text = prefix + body;
  if (directive.cConversion >= 'A' && directive.cConversion <= 'Z') ToUpper(text);
  PadField(text, directive, prefix.size(), bFinite);
  return text;
}

}  // namespace

void PadField(AsciiText& text, const FormatDirective& directive, size_t nPrefix, bool bZeroAllowed) {
  if (directive.nWidth <= 0 || text.size() >= static_cast<size_t>(directive.nWidth)) return;
  const size_t nPad = BoundedRepeat(static_cast<size_t>(directive.nWidth) - text.size(), directive);
  if (directive.bLeft)
    text.append(nPad, ' ');
  else if (directive.bZero && bZeroAllowed)
    text.insert(nPrefix, nPad, '0');
  else
    text.insert(0, nPad, ' ');
}

AsciiText FormatInteger(const FormatDirective& directive, uint64_t nMagnitude, bool bNegative) {
  const int nBase = BaseOf(directive.cConversion);
  AsciiText digits;
  if (nMagnitude != 0 || directive.nPrecision != 0) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof(buf), nMagnitude, nBase);
    digits.assign(buf, r.ptr);
  }
  if (directive.cConversion == 'X') ToUpper(digits);
  if (directive.nPrecision > 0 && digits.size() < static_cast<size_t>(directive.nPrecision))
    digits.insert(0, BoundedRepeat(static_cast<size_t>(directive.nPrecision) - digits.size(), directive), '0');
  AsciiText prefix;
  const bool bSigned = directive.cConversion == 'd' || directive.cConversion == 'i';
  if (bSigned) prefix = SignOf(directive, bNegative);
  if (directive.bAlt && nBase == 8 && (digits.empty() || digits[0] != '0')) digits.insert(0, 1, '0');
  if (directive.bAlt && nBase == 16 && nMagnitude != 0) prefix = directive.cConversion == 'X' ? "0X" : "0x";
  AsciiText text = prefix + digits;
  PadField(text, directive, prefix.size(), directive.nPrecision < 0);
  return text;
}

AsciiText FormatPointer(const FormatDirective& directive, uintptr_t nAddress) {
  FormatDirective digits = directive;
  digits.cConversion = 'X';
  digits.nPrecision = static_cast<int>(2 * sizeof(void*));
  digits.bAlt = false;
  return FormatInteger(digits, nAddress, false);
}

AsciiText FormatFloat(const FormatDirective& directive, double value) { return FormatFloatT(directive, value); }

AsciiText FormatFloat(const FormatDirective& directive, long double value) { return FormatFloatT(directive, value); }

}  // namespace kiv::platform::detail
