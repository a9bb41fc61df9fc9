/*
 * Checks the C runtime style helpers for 16-bit strings and their narrow counterparts: number
 * parsing, comparison, search, bounded copying and formatting. Parsing tests run tables of text
 * and expected value. The copy and format tests reuse one small buffer from call to call, so the
 * order of their steps matters. They separate requested truncation, which keeps the text that
 * fits, from overflow, which reports an error and leaves an empty string. The last tests push
 * format widths and precisions to INT_MAX and past it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Str.h"

namespace {

// Leading blanks and one sign are skipped, then digits are read up to the first other character. A
// blank after the sign ends the number, so "- 1" is 0. Values out of range stick at INT_MAX or
// INT_MIN.
TEST(Crt, WtoiAndAtoiReadLeadingDecimalsAndSaturate) {
  const struct {
    const char16_t* text;
    int value;
  } cases[] = {
      {u"42", 42},
      {u"  \t-17xyz", -17},
      {u"+5", 5},
      {u"abc", 0},
      {u"", 0},
      {u"2147483647", INT_MAX},
      {u"99999999999", INT_MAX},
      {u"-2147483648", INT_MIN},
      {u"-99999999999", INT_MIN},
      {u"- 1", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(_wtoi(c.text), c.value);
    EXPECT_EQ(_wtol(c.text), c.value);
    // The same table drives the narrow parser through a converted copy.
    EXPECT_EQ(KivAtoi(CStringA(c.text)), c.value);
  }
  EXPECT_EQ(_wtoi(nullptr), 0);
}

// Parsing stops where the text no longer continues a number: "1,5" gives 1.0 because a comma is no
// decimal point. A 0x prefix is honoured, so "0x10" is 16.
TEST(Crt, WtofParsesThePrefixThatFits) {
  const struct {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"1.5", 1.5},  {u"  -2.5e2x", -250.0}, {u"1,5", 1.0},     {u"abc", 0.0},
      {u".25", 0.25}, {u"0x10", 16.0},        {u"3\u3042", 3.0}, {u"", 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(_wtof(c.text), c.value) << CStringA(c.text).GetString();
  EXPECT_TRUE(std::isinf(_wtof(u"inf")));
  EXPECT_EQ(_wtof(nullptr), 0.0);
}

TEST(Crt, StrToIntExW) {
  // Unlike _wtoi, overflow wraps: 4294967297 is 2^32 + 1 and gives 1. "0x00am123" reads the hex
  // digits 0, 0 and a, then stops at m, giving 10. Text without any digit fails, but "0xg"
  // succeeds with 0.
  const struct {
    const char16_t* text;
    STIF_FLAGS flags;
    BOOL ok;
    int value;
  } cases[] = {
      {u"123", STIF_DEFAULT, TRUE, 123},
      {u"  -42abc", STIF_DEFAULT, TRUE, -42},
      {u"+7", STIF_DEFAULT, TRUE, 7},
      {u"0x1A", STIF_DEFAULT, TRUE, 0},  // decimal reading stops at the x
      {u"0x1A", STIF_SUPPORT_HEX, TRUE, 26},
      {u"0X1a", STIF_SUPPORT_HEX, TRUE, 26},
      {u"-0x1", STIF_SUPPORT_HEX, TRUE, 1},  // the sign of a hexadecimal value is ignored
      {u"0x00am123", STIF_SUPPORT_HEX, TRUE, 10},
      {u"0xFFFFFFFF", STIF_SUPPORT_HEX, TRUE, -1},
      {u"0xg", STIF_SUPPORT_HEX, TRUE, 0},
      {u"4294967297", STIF_DEFAULT, TRUE, 1},  // low 32 bits
      {u"abc", STIF_DEFAULT, FALSE, 0},
      {u"", STIF_SUPPORT_HEX, FALSE, 0},
      {u"-", STIF_DEFAULT, FALSE, 0},
  };
  for (const auto& c : cases) {
    // The odd start value shows that failing calls also store 0.
    int n = 12345;
    EXPECT_EQ(StrToIntExW(c.text, c.flags, &n), c.ok) << CStringA(c.text).GetString();
    EXPECT_EQ(n, c.value) << CStringA(c.text).GetString();
  }
  int n = 0;
  EXPECT_FALSE(StrToIntExW(nullptr, STIF_DEFAULT, &n));
  EXPECT_FALSE(StrToIntExW(u"1", STIF_DEFAULT, nullptr));
}

TEST(Crt, CaseInsensitiveCompare) {
  EXPECT_EQ(_wcsicmp(u"TopLeft", u"topleft"), 0);
  EXPECT_EQ(_wcsicmp(u"Ärger", u"äRGER"), 0);
  EXPECT_LT(_wcsicmp(u"abc", u"ABD"), 0);
  EXPECT_GT(_wcsicmp(u"abc", u"AB"), 0);
  // '_' is 0x5F, between 'A' (0x41) and 'a' (0x61), so folding to upper case would reverse this
  // result.
  EXPECT_LT(_wcsicmp(u"_", u"A"), 0);  // lowered before comparing
  EXPECT_EQ(_wcsnicmp(u"ABCx", u"abcy", 3), 0);
  EXPECT_NE(_wcsnicmp(u"ABCx", u"abcy", 4), 0);
  // Comparison ends at the terminators even though the count allows 10 units.
  EXPECT_EQ(_wcsnicmp(u"ab", u"AB", 10), 0);
  EXPECT_EQ(_stricmp("Resource-Id", "RESOURCE-ID"), 0);
  EXPECT_GT(_stricmp("\xC3\xA4", "z"), 0);  // bytes compare unsigned
  EXPECT_EQ(_strnicmp("resource-id-x", "RESOURCE-ID", 11), 0);
  // A null argument yields this error value instead of an ordering.
  EXPECT_EQ(_wcsicmp(nullptr, u"a"), _NLSCMPERROR);
  EXPECT_EQ(_stricmp("a", nullptr), _NLSCMPERROR);
  EXPECT_EQ(KivWcsCmp(u"abc", u"abc"), 0);
  // As a signed 16-bit value 0xFF21 would be negative and sort before 'a'.
  EXPECT_GT(KivWcsCmp(u"\uFF21", u"a"), 0);  // unsigned units
  EXPECT_EQ(KivWcsNCmp(u"abX", u"abY", 2), 0);
}

TEST(Crt, LengthAndSearch) {
  const char16_t* s = u"a/b/c";
  EXPECT_EQ(KivWcsLen(s), 5u);
  EXPECT_EQ(KivWcsLen(nullptr), 0u);
  EXPECT_EQ(KivWcsNLen(s, 3), 3u);
  EXPECT_EQ(KivWcsChr(s, u'/'), s + 1);
  EXPECT_EQ(KivWcsRChr(s, u'/'), s + 3);
  // The terminator counts as searchable, so this finds the end of the string instead of returning
  // null.
  EXPECT_EQ(KivWcsChr(s, u'\0'), s + 5);
  EXPECT_EQ(KivWcsChr(s, u'x'), nullptr);
  EXPECT_EQ(KivWcsStr(s, u"b/"), s + 2);
  // An empty needle matches at the start.
  EXPECT_EQ(KivWcsStr(s, u""), s);
  EXPECT_EQ(KivWcsStr(s, u"x"), nullptr);
}

TEST(Crt, BoundedCopies) {
  // Room for three units and the terminator.
  char16_t buf[4];
  EXPECT_EQ(wcscpy_s(buf, u"abc"), 0);
  EXPECT_EQ(std::u16string(buf), u"abc");
  EXPECT_EQ(wcscpy_s(buf, u"abcd"), ERANGE);
  EXPECT_EQ(buf[0], u'\0');
  EXPECT_EQ(wcscpy_s(buf, nullptr), EINVAL);
  EXPECT_EQ(wcscpy_s(nullptr, 4, u"a"), EINVAL);

  EXPECT_EQ(wcsncpy_s(buf, u"abcdef", 2), 0);
  EXPECT_EQ(std::u16string(buf), u"ab");
  // Asking for truncation keeps the three units that fit and reports the cut with STRUNCATE.
  EXPECT_EQ(wcsncpy_s(buf, u"abcdef", _TRUNCATE), STRUNCATE);
  EXPECT_EQ(std::u16string(buf), u"abc");
  // An explicit count of 5 needs 6 units with the terminator; this is an error and the buffer is
  // emptied, not cut.
  EXPECT_EQ(wcsncpy_s(buf, u"abcdef", 5), ERANGE);
  EXPECT_EQ(buf[0], u'\0');

  EXPECT_EQ(wcscpy_s(buf, u"a"), 0);
  EXPECT_EQ(wcscat_s(buf, u"bc"), 0);
  EXPECT_EQ(std::u16string(buf), u"abc");
  // The buffer is already full with "abc". A failed append also drops the text that was there
  // before.
  EXPECT_EQ(wcscat_s(buf, u"d"), ERANGE);
  EXPECT_EQ(buf[0], u'\0');
}

TEST(Crt, BoundedFormatting) {
  char16_t buf[8];
  EXPECT_EQ(swprintf_s(buf, u"%d-%s", 12, u"ab"), 5);
  EXPECT_EQ(std::u16string(buf), u"12-ab");
  EXPECT_EQ(swprintf_s(buf, u"%s", u"12345678"), -1);  // does not fit: empty, not cut
  EXPECT_EQ(buf[0], u'\0');
  // Seven units and the terminator fill the buffer; -1 reports the cut.
  EXPECT_EQ(_snwprintf_s(buf, _TRUNCATE, u"%s", u"123456789"), -1);
  EXPECT_EQ(std::u16string(buf), u"1234567");
  // A count below the buffer size cuts at that count and still terminates, again with -1.
  EXPECT_EQ(_snwprintf_s(buf, 3, u"%s", u"12345"), -1);
  EXPECT_EQ(std::u16string(buf), u"123");
  EXPECT_EQ(_snwprintf_s(buf, 3, u"%s", u"12"), 2);
  // Here the count, 10, exceeds the buffer of 8, so nine characters are an overflow and not a
  // requested cut: the buffer ends up empty.
  EXPECT_EQ(_snwprintf_s(buf, sizeof(buf) / sizeof(buf[0]), 10, u"%s", u"123456789"), -1);
  EXPECT_EQ(buf[0], u'\0');
  EXPECT_EQ(swprintf_s(buf, 8, nullptr), -1);
}

// A width or precision far beyond the buffer is written only as far as the
// buffer goes (and at once): the truncating form keeps that much and reports
// the cut, the other leaves the buffer empty.
TEST(Crt, HugeWidthsAndPrecisionsStopAtTheBuffersEnd) {
  struct Case {
    int result;  // of the truncating form into 16 units
    std::u16string text;
  };
  char16_t buf[16];
  // Copies buf at once, because the next row overwrites it. This works because the elements of a
  // braced list are evaluated in order, each call before its copy.
  auto cut = [&](int n) { return Case{n, std::u16string(buf)}; };
  // Fifteen units plus the terminator fill buf.
  const std::u16string spaces(15, u' '), zeros(15, u'0');
  // Each pair holds the actual outcome, then the expected one. Left-justified 5 is one digit and
  // 14 spaces, hence substr(1); "1.5" leaves room for 12 zeros. Plain %g drops trailing zeros, so
  // even a huge precision gives just "1.5" and returns 3, while %#g keeps them and is cut.
  const std::pair<Case, Case> cases[] = {
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%2147483647d", 5)), {-1, spaces}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%-2147483647d", 5)), {-1, u"5" + spaces.substr(1)}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%02147483647d", -5)), {-1, u"-" + zeros.substr(1)}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.2147483647d", 5)), {-1, zeros}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%*d", INT_MAX, 5)), {-1, spaces}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.*d", INT_MAX, 5)), {-1, zeros}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%2147483647.2147483647f", 1.5)), {-1, spaces}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.2147483647f", 1.5)), {-1, u"1.5" + zeros.substr(3)}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.2147483647Lf", 1.5L)), {-1, u"1.5" + zeros.substr(3)}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.2147483647e", 1.5)), {-1, u"1.5" + zeros.substr(3)}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%#.2147483647g", 1.5)), {-1, u"1.5" + zeros.substr(3)}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.2147483647g", 1.5)), {3, u"1.5"}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.2147483647a", 1.5)), {-1, u"0x1.8" + zeros.substr(5)}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%2147483647s", u"ab")), {-1, spaces}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%.2147483647s", u"ab")), {2, u"ab"}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%2147483647c", u'x')), {-1, spaces}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"%2147483647p", nullptr)), {-1, spaces}},
      {cut(_snwprintf_s(buf, _TRUNCATE, u"ab%2147483647%")), {3, u"ab%"}},
      {cut(_snwprintf_s(buf, 4, u"%2147483647d", 5)), {-1, u"    "}},
      {cut(swprintf_s(buf, u"%2147483647d", 5)), {-1, u""}},
      {cut(swprintf_s(buf, u"%.2147483647f", 1.5)), {-1, u""}},
      {cut(swprintf_s(buf, u"%.2147483647g", 1.5)), {3, u"1.5"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].first.result, cases[i].second.result) << "case " << i;
    EXPECT_EQ(cases[i].first.text, cases[i].second.text) << "case " << i;
  }
}

// A width or precision beyond INT_MAX fails the whole format, whatever the
// buffer, with EINVAL and an empty buffer.
TEST(Crt, WidthsAndPrecisionsBeyondIntMaxFail) {
  char16_t buf[16];
  // Stored as callables so the loop can reset the buffer and errno before each one. 2147483648 is
  // INT_MAX + 1, and 4294967296 would become 0 if cut to 32 bits. INT_MIN as a * width means
  // left-justify by its magnitude, which is also INT_MAX + 1.
  const std::vector<std::function<int()>> calls = {
      [&] { return _snwprintf_s(buf, _TRUNCATE, u"%2147483648d", 5); },
      [&] { return _snwprintf_s(buf, _TRUNCATE, u"ok %.99999999999d", 5); },
      [&] { return _snwprintf_s(buf, _TRUNCATE, u"%*d", INT_MIN, 5); },
      [&] { return _snwprintf_s(buf, _TRUNCATE, u"%.4294967296f", 1.5); },
      [&] { return _snwprintf_s(buf, 3, u"%99999999999999999999s", u"ab"); },
      [&] { return swprintf_s(buf, u"%2147483648d", 5); },
      [&] { return swprintf_s(buf, u"%1.2147483648s", u"ab"); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    // A non-empty start makes the check below prove that the failing call cleared the buffer.
    buf[0] = u'x';
    errno = 0;
    EXPECT_EQ(calls[i](), -1) << "call " << i;
    EXPECT_EQ(errno, EINVAL) << "call " << i;
    EXPECT_EQ(buf[0], u'\0') << "call " << i;
  }
  CStringW s(u"kept");
  EXPECT_THROW(s.Format(u"%2147483648d", 5), CAtlException);
  // The first conversion is valid and the second fails; the string must still read "kept", with no
  // partial append.
  EXPECT_THROW(s.AppendFormat(u"%.*d%2147483648d", 1, 2, 5), CAtlException);
  EXPECT_EQ(std::u16string(s.GetString()), u"kept");
}

}  // namespace
