/*
 * Checks the printf-style formatter behind the wide and narrow strings. W and A take a format with
 * its arguments, and their results are compared with literal text, or with snprintf output where
 * the expected digits run too long to write out. Further tests cover independence from the C
 * locale, argument types refused at compile time, and formatting a string from its own contents.
 * The locale test changes process-wide state and restores it before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/base/Errors.h"
#include "tests/platform/support/StrTestHelpers.h"

namespace {
using kiv::test::A;
using kiv::test::W;

// Both sides are finished strings: all rows are formatted while the table is built, before the
// first comparison, so failures are reported by index.
struct WideCase {
  std::u16string actual;
  std::u16string expected;
};

TEST(Formatter, WideFormatTable) {
  // The top bit is set, so as a signed number this is -2147160062 for %d, while %u shows
  // 2147807234.
  const HRESULT hrNotFound = HResultOf(0x8004F002u);
  // Wide output copies this unpaired surrogate unchanged, since no conversion takes place.
  const char16_t lone[] = {u'a', 0xD800, 0};
  // Some results follow from the argument's stored value: %hd keeps the low 16 bits of 0x12345,
  // 0x2345, which is 9029; 2.675 is stored slightly below that value and prints as 2.67; 2.5 is a
  // tie and rounds to the even 2. A negative * width means left-justify. An unknown conversion
  // such as %y is copied as text and takes no argument, so "%d%y%d" with 1 and 2 gives "1%y2".
  const WideCase cases[] = {
      // string widths: %s wide, %hs and %S narrow (UTF-8), %ls and %ws wide
      {W(u"%s|%ls|%ws", u"wide", u"long", u"w"), u"wide|long|w"},
      {W(u"%hs|%S", "narrow", "upper"), u"narrow|upper"},
      {W(u"%hs", "\xE3\x81\x82\xFF"), u"\u3042\uFFFD"},
      {W(u"%s|%hs", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr)), u"(null)|(null)"},
      {W(u"[%5s|%-5s|%.2s|%05s]", u"ab", u"ab", u"abcdef", u"ab"), u"[   ab|ab   |ab|000ab]"},
      {W(u"%.1hs", "abc"), u"a"},
      {W(u"%s", lone), u"a\xD800"},
      // characters: wide by default, %hc narrow
      {W(u"%c%c|%hc|%3c|%-3c|", u'A', 0x3042, 'b', u'x', u'y'), u"A\u3042|b|  x|y  |"},
      // integers
      {W(u"%d|%i|%d", 0, -42, INT32_MIN), u"0|-42|-2147483648"},
      {W(u"%05d|%05d", -5, hrNotFound), u"-0005|-2147160062"},
      {W(u"[0x%08X]|%08X|%X", hrNotFound, E_FAIL, 0x1A2C), u"[0x8004F002]|80004005|1A2C"},
      {W(u"%u|%u", -1, hrNotFound), u"4294967295|2147807234"},
      {W(u"%x|%#x|%#X|%#x|%o|%#o|%#o", 0x1a2c, 0x1a2c, 0x1a2c, 0, 8, 8, 0), u"1a2c|0x1a2c|0X1A2C|0|10|010|0"},
      {W(u"%+d|% d|%+d|% 5d|%+u", 5, 5, -5, 5, 5), u"+5| 5|-5|    5|5"},
      {W(u"%-6d|%6.3d|%06.3d|%.0d|%.0x", 42, 7, 7, 0, 0), u"42    |   007|   007||"},
      {W(u"%*d|%-*d|%*d|%.*d", 5, 42, 5, 42, -5, 42, 3, 4), u"   42|42   |42   |004"},
      {W(u"%hd|%hd|%hu|%hhd", 0x12345, 65535, -1, 0x1FF), u"9029|-1|65535|-1"},
      {W(u"%ld|%lu|%lX", static_cast<LONG>(-7), static_cast<ULONG>(7), static_cast<DWORD>(0xFFFFFFFFu)),
       u"-7|7|FFFFFFFF"},
      {W(u"%I64d|%I64u", INT64_MIN, UINT64_MAX), u"-9223372036854775808|18446744073709551615"},
      {W(u"[0x%016I64X]|%016I64X|%I64x", int64_t{0x1234ABCD}, int64_t{-1}, uint64_t{0xABCDEF0123ull}),
       u"[0x000000001234ABCD]|FFFFFFFFFFFFFFFF|abcdef0123"},
      {W(u"%lld|%llu|%I32d", -5ll, 5ull, 32), u"-5|5|32"},
      {W(u"%Iu|%zu|%Id", size_t{123}, size_t{456}, ptrdiff_t{-789}), u"123|456|-789"},
      {W(u"%p", reinterpret_cast<void*>(uintptr_t{0x1234ABCD})), u"000000001234ABCD"},
      // floating point
      {W(u"%f|%.2f|%.0f|%#.0f|%.1f", 1.5, 2.675, 2.5, 3.0, 0.05), u"1.500000|2.67|2|3.|0.1"},
      {W(u"%08.3f|%-8.2f|%+.1f|% f", -1.5, 1.25, 2.0, 1.0), u"-001.500|1.25    |+2.0| 1.000000"},
      {W(u"%e|%E|%.0e|%#.0e", 12345.678, 0.00012, 5.0, 5.0), u"1.234568e+04|1.200000E-04|5e+00|5.e+00"},
      {W(u"%g|%g|%g|%g|%g", 0.0001, 1e-5, 123456789.0, 100000.0, 1.5), u"0.0001|1e-05|1.23457e+08|100000|1.5"},
      {W(u"%#g|%#.3g|%G|%.0g", 1.0, 10.0, 1e-10, 123.0), u"1.00000|10.0|1E-10|1e+02"},
      {W(u"%f|%F|%5.1f|%05f", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
         std::nan(""), std::numeric_limits<double>::infinity()),
       u"inf|-INF|  nan|  inf"},
      {W(u"%.3f|%f", -0.0, 1e20), u"-0.000|100000000000000000000.000000"},
      {W(u"%a|%.1A", 1.5, 1.0), u"0x1.8p+0|0X1.0P+0"},
      // literal text, the escape and malformed conversions
      {W(u"100%%|%5%|x"), u"100%|%|x"},
      {W(u"%y|%-5q|tail%"), u"%y|%-5q|tail%"},
      {W(u"%d%y%d", 1, 2), u"1%y2"},
      // the error log's prefix
      {W(u"[%X][%05d][%s(%s)] ", 0x1A2Cu, 1434, u"KivUIWindowFramePanel",
         u"Kiv::UX::UI::Panel::CKivUIWindowFramePanel::SetMouseCapture"),
       u"[1A2C][01434][KivUIWindowFramePanel(Kiv::UX::UI::Panel::CKivUIWindowFramePanel::SetMouseCapture)] "},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(Formatter, NarrowFormatTable) {
  // In a narrow format %s is narrow and %S wide, the reverse of the wide table. UTF-8 cannot hold
  // a lone surrogate, so this one comes out as the bytes of U+FFFD.
  const char16_t lone[] = {0xDC00, u'z', 0};
  const struct {
    std::string actual;
    std::string expected;
  } cases[] = {
      {A("%s|%hs|%.2s", "narrow", "short", "abc"), "narrow|short|ab"},
      {A("%ls|%ws|%S", u"\u3042", u"w", u"\U0001F600"), "\xE3\x81\x82|w|\xF0\x9F\x98\x80"},
      {A("%ls", lone), "\xEF\xBF\xBDz"},
      {A("%s|%ls", static_cast<const char*>(nullptr), static_cast<const char16_t*>(nullptr)), "(null)|(null)"},
      {A("%c|%lc|%C|%3c", 'a', 0x3042, u'b', 'c'), "a|\xE3\x81\x82|b|  c"},
      {A("%04d-%02d-%02d %02d.%02d.%02d", 2024, 3, 7, 9, 5, 0), "2024-03-07 09.05.00"},
      {A("%08X|%I64d|%.3f", 0x8004F003u, int64_t{-1}, 0.5), "8004F003|-1|0.500"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

// Precisions past the digits a value can have: only zeros follow, exactly as
// the C library writes them.
TEST(Formatter, LongPrecisionsMatchTheCLibrary) {
  const char* formats[] = {"%.1100f", "%.1080e", "%.1200g", "%#.1200g", "%.1100a", "%.2000f"};
  // The extremes matter most: 5e-324 is the smallest double and has 1074 decimal places, so
  // "%.1100f" runs past them, and the largest double has 309 digits before the point.
  const double values[] = {5e-324, 0.1, 1.0 / 3.0, 1.7976931348623157e308, -2.5};
  for (const char* pszFormat : formats) {
    for (double value : values) {
      // snprintf with a null buffer returns the length without the terminator. One extra character
      // makes room for it, and pop_back removes it again before the comparison.
      std::string expected(std::snprintf(nullptr, 0, pszFormat, value) + 1, '\0');
      std::snprintf(expected.data(), expected.size(), pszFormat, value);
      expected.pop_back();
      EXPECT_EQ(A(pszFormat, value), expected) << pszFormat << " " << value;
    }
  }
  // With the 80-bit long double format this value is the smallest denormal, 2^-16445. Its exact
  // expansion has 16445 decimal places, so 17000 also reaches the zeros behind it.
  const std::string expectedLong = [] {
    std::string text(std::snprintf(nullptr, 0, "%.17000Lf", 3.6e-4951L) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.17000Lf", 3.6e-4951L);
    text.pop_back();
    return text;
  }();
  EXPECT_EQ(A("%.17000Lf", 3.6e-4951L), expectedLong);
}

// Whatever LC_NUMERIC says, the decimal point stays '.'.
TEST(Formatter, FloatsIgnoreTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // The second name is tried if the first is not installed. A German locale writes a decimal
  // comma, which would show up in the results below.
  const bool bGerman = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
  EXPECT_EQ(W(u"%.1f|%g", 1.5, 2.25), u"1.5|2.25");
  EXPECT_EQ(A("%.1f", 1.5), "1.5");
  EXPECT_DOUBLE_EQ(_wtof(u"1.5"), 1.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!bGerman) GTEST_LOG_(INFO) << "de_DE locale not installed; checked in the current locale only";
}

// Format(u"%s", str) with the object itself must not compile.
static_assert(!kiv::platform::kFormatArgument<CStringW>);
static_assert(!kiv::platform::kFormatArgument<const CStringA&>);
// Pointers and numbers must pass, so the check cannot simply refuse everything.
static_assert(kiv::platform::kFormatArgument<const char16_t*> && kiv::platform::kFormatArgument<double>);

TEST(Formatter, AppendsAndKeepsArgumentsThatPointIntoTheTarget) {
  CStringW s(u"abc");
  // The argument points into the very buffer being replaced, so the old text has to stay readable
  // until formatting is done.
  s.Format(u"<%s>", s.GetString());
  EXPECT_EQ(kiv::test::U(s), u"<abc>");
  // The argument is the text before the append, "<abc>", and must survive any growth of the
  // buffer.
  s.AppendFormat(u"%d%s", 1, s.GetString());
  EXPECT_EQ(kiv::test::U(s), u"<abc>1<abc>");
  EXPECT_THROW(s.Format(nullptr), CAtlException);
}

}  // namespace
