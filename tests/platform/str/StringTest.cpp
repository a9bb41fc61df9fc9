/*
 * Checks the string classes CStringW and CStringA: construction and conversion between widths,
 * comparison, extraction, searching, trimming, tokenizing, direct buffer access and error
 * handling. U and N turn the strings into standard ones for comparison. Several tests carry one
 * string through a chain of changes, so later expectations depend on earlier steps. Invalid
 * arguments are expected to throw CAtlException, while out-of-range counts for extraction are
 * clamped.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/platform/support/StrTestHelpers.h"

namespace {
using kiv::test::N;
using kiv::test::U;

TEST(String, ConstructsFromEitherWidthAndCountedText) {
  // The literal is split because "\x82a" would be read as one longer hex escape.
  EXPECT_EQ(U(CStringW("\xE3\x81\x82"
                       "a")),
            u"\u3042a");  // narrow is UTF-8
  EXPECT_EQ(U(CStringW("a\xFF")), u"a\uFFFD");
  EXPECT_EQ(N(CStringA(u"\u3042")), "\xE3\x81\x82");
  const char16_t lone[] = {u'x', 0xD800, 0};
  EXPECT_EQ(N(CStringA(lone)), "x\xEF\xBF\xBD");
  EXPECT_EQ(U(CStringW(u"abcdef", 3)), u"abc");
  // The count is in source bytes, not resulting units: three bytes make one character here, and
  // the z's are left out.
  EXPECT_EQ(U(CStringW("\xE3\x81\x82zz", 3)), u"\u3042");
  EXPECT_EQ(U(CStringW(u'-', 3)), u"---");
  EXPECT_EQ(U(CStringW(CStringA("mixed"))), u"mixed");
  EXPECT_TRUE(CStringW(static_cast<const char16_t*>(nullptr)).IsEmpty());
  // Null text is accepted with a count of 0, but refused with a count of 2 below.
  EXPECT_TRUE(CStringA(static_cast<const char*>(nullptr), 0).IsEmpty());
  EXPECT_THROW(CStringW(u"abc", -1), CAtlException);
  EXPECT_THROW(CStringA(static_cast<const char*>(nullptr), 2), CAtlException);

  CStringW s;
  s = "narrow";
  EXPECT_EQ(U(s), u"narrow");
  // The source lies inside the string's own buffer, so it must not be released or overwritten
  // before it is copied: "narrow" from index 2 is "rrow".
  s = s.GetString() + 2;  // assigning a tail of itself
  EXPECT_EQ(U(s), u"rrow");
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(String, ConcatenatesAndCompares) {
  CStringW s(u"ab");
  s += u"cd";
  s += u'e';
  s += "f";
  s += CStringW(u"g");
  EXPECT_EQ(U(s), u"abcdefg");
  EXPECT_EQ(U(u"<" + s + u'>'), u"<abcdefg>");
  EXPECT_EQ(U(u'[' + s + CStringW(u"]")), u"[abcdefg]");
  EXPECT_TRUE(s == u"abcdefg");
  EXPECT_TRUE(u"abcdefg" == s);
  EXPECT_TRUE(s != u"abc");
  EXPECT_TRUE(CStringW(u"abc") < CStringW(u"abd"));
  EXPECT_TRUE(CStringW(u"ab") < u"abc");
  EXPECT_EQ(CStringW(u"b").Compare(u"a"), 1);
  EXPECT_EQ(CStringW(u"a").Compare(u"b"), -1);
  // A null argument compares like an empty string.
  EXPECT_EQ(CStringW(u"").Compare(nullptr), 0);

  // Narrow keys order byte by byte, unsigned: UTF-8 lead bytes after ASCII.
  std::map<CStringA, int> names{{"\xE3\x81\x82", 1}, {"z", 2}, {"Z", 3}};
  // The first bytes are 0x5A, 0x7A and 0xE3. Taken as signed, 0xE3 would be negative and come
  // first.
  std::vector<CStringA> order;
  for (const auto& [k, v] : names) order.push_back(k);
  EXPECT_EQ(N(order[0]), "Z");
  EXPECT_EQ(N(order[1]), "z");
  EXPECT_EQ(N(order[2]), "\xE3\x81\x82");
}

TEST(String, CaseMappingAndCaseInsensitiveCompare) {
  CStringW w(u"ÄbC-ĀŸz");
  EXPECT_EQ(U(w.MakeLower()), u"äbc-āÿz");
  // The upper case of U+00FF is U+0178, so the mapping must reach beyond Latin-1.
  EXPECT_EQ(U(w.MakeUpper()), u"ÄBC-ĀŸZ");
  CStringA a("AbC\xC3\x84");
  EXPECT_EQ(N(a.MakeLower()), "abc\xC3\x84");  // UTF-8 bytes untouched
  const struct {
    const char16_t* a;
    const char16_t* b;
    int sign;
  } cases[] = {
      {u"Hello", u"hELLO", 0}, {u"ÄBC", u"äbc", 0}, {u"abc", u"abd", -1},
      {u"abc", u"ab", 1},      {u"_", u"A", -1},  // compared lowered: '_' < 'a'
      {u"", u"", 0},
  };
  for (const auto& c : cases) {
    const int r = CStringW(c.a).CompareNoCase(c.b);
    // Reduced to -1, 0 or 1, because the table fixes the sign and not the size of the result.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << kiv::test::N(CStringA(c.a)) << " / " << kiv::test::N(CStringA(c.b));
  }
  EXPECT_EQ(CStringA("TOP").CompareNoCase("top"), 0);
}

TEST(String, ExtractsWithClampedCounts) {
  const CStringW s(u"abcdef");
  // Negative counts act as 0 and large ones stop at the end. Mid(-5, 2) moves the start up to 0
  // but keeps the count of 2, giving "ab".
  const struct {
    CStringW actual;
    const char16_t* expected;
  } cases[] = {
      {s.Left(2), u"ab"},       {s.Left(-1), u""},     {s.Left(99), u"abcdef"}, {s.Right(2), u"ef"},
      {s.Right(99), u"abcdef"}, {s.Right(-3), u""},    {s.Mid(2), u"cdef"},     {s.Mid(2, 2), u"cd"},
      {s.Mid(-5, 2), u"ab"},    {s.Mid(4, 99), u"ef"}, {s.Mid(99), u""},        {s.Mid(1, -1), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(U(c.actual), c.expected);
}

TEST(String, FindsReplacesAndRemoves) {
  CStringW s(u"a.b.c");
  EXPECT_EQ(s.Find(u'.'), 1);
  // The start index is inclusive, and the result counts from the beginning of the string, not from
  // the start index.
  EXPECT_EQ(s.Find(u'.', 2), 3);
  EXPECT_EQ(s.Find(u'.', 4), -1);
  EXPECT_EQ(s.Find(u'.', 99), -1);
  EXPECT_EQ(s.Find(u"b.c"), 2);
  // An empty needle is found at the start index, even when that equals the length, here 5.
  EXPECT_EQ(s.Find(u"", 5), 5);
  EXPECT_EQ(s.Find(u"x"), -1);
  EXPECT_EQ(s.ReverseFind(u'.'), 3);
  EXPECT_EQ(s.ReverseFind(u'x'), -1);

  EXPECT_EQ(s.Replace(u'.', u'/'), 2);
  EXPECT_EQ(U(s), u"a/b/c");
  EXPECT_EQ(s.Replace(u"/", u"::"), 2);
  EXPECT_EQ(U(s), u"a::b::c");
  // A null replacement deletes the matches.
  EXPECT_EQ(s.Replace(u"::", nullptr), 2);
  EXPECT_EQ(U(s), u"abc");
  // An empty pattern matches nothing here, unlike in Find.
  EXPECT_EQ(s.Replace(u"", u"x"), 0);
  CStringW aaa(u"aaaa");
  EXPECT_EQ(aaa.Replace(u"aa", u"a"), 2);  // left to right, without overlap
  EXPECT_EQ(U(aaa), u"aa");
  CStringW spaced(u" a b ");
  EXPECT_EQ(spaced.Remove(u' '), 3);
  EXPECT_EQ(U(spaced), u"ab");
}

TEST(String, Trims) {
  CStringW s(u" \t\r\nab c\r\n ");
  // Trimming changes the object itself, so these two lines work on copies and s keeps its blanks
  // for Trim below.
  EXPECT_EQ(U(CStringW(s).TrimLeft()), u"ab c\r\n ");
  EXPECT_EQ(U(CStringW(s).TrimRight()), u" \t\r\nab c");
  EXPECT_EQ(U(s.Trim()), u"ab c");
  // The argument is a set of characters, not a prefix or suffix to match as a whole.
  EXPECT_EQ(U(CStringW(u"{{a}}").Trim(u"{}")), u"a");
  EXPECT_EQ(U(CStringW(u"xxaxx").TrimLeft(u'x')), u"axx");
}

// Tokens from position 0 until the first empty token, as the error log splits
// its messages into lines.
std::vector<std::u16string> Lines(const CStringW& s, const char16_t* pszSeparators) {
  std::vector<std::u16string> out;
  int nPos = 0;
  // Tokenize moves nPos forward through the reference, so both calls must share the variable.
  for (CStringW tok = s.Tokenize(pszSeparators, nPos); !tok.IsEmpty(); tok = s.Tokenize(pszSeparators, nPos))
    out.push_back(U(tok));
  // The empty token that ends the loop also sets nPos to -1, which tells the end apart from a
  // valid position.
  EXPECT_EQ(nPos, -1);
  return out;
}

TEST(String, TokenizeTreatsRunsOfSeparatorsAsOne) {
  using V = std::vector<std::u16string>;
  // Separators before the first token and after the last add no empty tokens, so text made up of
  // separators alone gives an empty list.
  const struct {
    const char16_t* text;
    V tokens;
  } cases[] = {
      {u"one", {u"one"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"\r\n\r\nfirst\r\n\r\n\nsecond\r", {u"first", u"second"}},
      {u"\n\r\n", {}},
      {u"", {}},
      {u"tail\r\n", {u"tail"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, u"\r\n"), c.tokens) << kiv::test::N(CStringA(c.text));
}

TEST(String, TokenizePositions) {
  const CStringW s(u",a,,b");
  int nPos = 0;
  EXPECT_EQ(U(s.Tokenize(u",", nPos)), u"a");
  // The comma at 0 is skipped, a is at 1, and the position moves past the comma at 2. The next
  // call skips the comma at 3 and finds b at 4.
  EXPECT_EQ(nPos, 3);
  EXPECT_EQ(U(s.Tokenize(u",", nPos)), u"b");
  EXPECT_EQ(nPos, 6);  // one past the end
  EXPECT_EQ(U(s.Tokenize(u",", nPos)), u"");
  EXPECT_EQ(nPos, -1);
  EXPECT_THROW(s.Tokenize(u",", nPos), CAtlException);  // a negative start is refused

  // Without separators the rest is one token, and the next call ends.
  nPos = 1;
  EXPECT_EQ(U(s.Tokenize(u"", nPos)), u"a,,b");
  EXPECT_EQ(U(s.Tokenize(u"", nPos)), u"");
  EXPECT_EQ(nPos, -1);
}

TEST(String, BufferAccess) {
  CStringW s(u"abc");
  // Reserves room for 10 units, of which five are used below.
  char16_t* p = s.GetBuffer(10);
  EXPECT_EQ(p[0], u'a');  // the text is kept
  p[3] = u'd';
  p[4] = 0;
  // Without an argument the new length is found by looking for the terminator, so p[4] = 0 has to
  // come first.
  s.ReleaseBuffer();
  EXPECT_EQ(U(s), u"abcd");

  // Cuts the text to "ab" before the second unit is changed.
  p = s.GetBufferSetLength(2);
  p[1] = u'Z';
  s.ReleaseBuffer();
  EXPECT_EQ(U(s), u"aZ");

  p = s.GetBuffer(8);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char16_t>(u'0' + i);
  // All eight units are filled and no terminator was written, so the length must be given.
  s.ReleaseBuffer(5);
  EXPECT_EQ(U(s), u"01234");
  // Asking for less than the current length does not shorten the text.
  p = s.GetBuffer(4);
  s.ReleaseBuffer(99);  // clamped to the buffer
  EXPECT_EQ(U(s), u"01234");

  CStringA a;
  char* q = a.GetBuffer(4);
  q[0] = 'o';
  q[1] = 'k';
  q[2] = 0;
  a.ReleaseBuffer();
  EXPECT_EQ(N(a), "ok");
  EXPECT_THROW(a.GetBuffer(-1), CAtlException);
}

TEST(String, ElementAccessChecksTheIndex) {
  CStringW s(u"ab");
  EXPECT_EQ(s[0], u'a');
  EXPECT_EQ(s[size_t{1}], u'b');
  // Reading is allowed up to and including the length; SetAt stops one earlier, so the terminator
  // cannot be replaced.
  EXPECT_EQ(s.GetAt(2), u'\0');  // the terminator is readable
  s.SetAt(1, u'c');
  EXPECT_EQ(U(s), u"ac");
  // Runs f and requires a CAtlException carrying E_INVALIDARG; returning normally is reported as a
  // failure.
  const auto expectInvalid = [](auto f) {
    try {
      f();
      ADD_FAILURE() << "no exception";
    } catch (const CAtlException& e) {
      EXPECT_EQ(e.m_hr, E_INVALIDARG);
    }
  };
  expectInvalid([&] { (void)s.GetAt(3); });
  expectInvalid([&] { (void)s[-1]; });
  expectInvalid([&] { s.SetAt(2, u'x'); });
}

TEST(String, AllocationFailureThrowsOutOfMemory) {
  // Must be built before failures are switched on, and be long enough that a copy needs an
  // allocation.
  const CStringW longer(u"longer than any inline buffer");
  kiv::platform::FailStringAllocationsForTest(true);
  // Stays S_OK if nothing is thrown, which makes the final check fail.
  HRESULT hr = S_OK;
  try {
    CStringW copy(longer);
  } catch (const CAtlException& e) {
    // The exception converts to its HRESULT.
    hr = e;
  }
  // Switched off before the check, so that reporting a result and later tests can allocate strings
  // again.
  kiv::platform::FailStringAllocationsForTest(false);
  EXPECT_EQ(hr, E_OUTOFMEMORY);
}

}  // namespace
