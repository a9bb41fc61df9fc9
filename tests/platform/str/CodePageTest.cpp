/*
 * Checks conversion between UTF-8 bytes and UTF-16 units in both directions, through
 * MultiByteToWideChar and WideCharToMultiByte. Table rows for decoding go through Decode, which
 * gathers count, text and last error into one Decoded; the other tests call the functions
 * directly. They cover replacement of malformed input, rejected flags and arguments, and the
 * buffer rules: a null buffer of size 0 asks for the needed size, and a length of -1 includes the
 * terminator. The last error outlives a call, so it is zeroed before each call whose error is
 * checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Errors.h"
#include "platform/str/CodePage.h"

namespace {

// One decoding: the units produced (with the count returned), or the error.
struct Decoded {
  int n;
  std::u16string text;
  DWORD error;
};

// The buffer holds 32 units, so a row must not decode to more. A return of 0 gives empty text,
// which is why failing rows expect u"".
Decoded Decode(UINT cp, DWORD flags, const std::string& in, int cb) {
  SetLastError(0);
  char16_t buf[32] = {};
  const int n = MultiByteToWideChar(cp, flags, in.data(), cb, buf, 32);
  return {n, std::u16string(buf, n > 0 ? static_cast<size_t>(n) : 0), GetLastError()};
}

TEST(CodePage, DecodesUtf8AndReplacesInvalidSequences) {
  // Must differ from the lengths that rows pass through unchanged: -1, 0 and -3.
  const int kAll = -2;  // stands for the explicit length of the input
  // Counts are UTF-16 units: the four bytes F0 9F 98 80 give a surrogate pair, so 2. ED A0 80
  // would encode a surrogate, and each of its three bytes is replaced separately, whereas the
  // truncated E3 81 before x gives a single U+FFFD. Literals are split after a hex escape because
  // a following b would be read as another hex digit.
  const struct {
    UINT cp;
    DWORD flags;
    std::string in;
    int cb;
    int n;
    std::u16string out;
    DWORD error;
  } cases[] = {
      {CP_UTF8, 0, "abc", kAll, 3, u"abc", 0},
      {CP_UTF8, 0, "abc", -1, 4, std::u16string(u"abc\0", 4), 0},  // -1 counts the terminator
      {CP_ACP, MB_PRECOMPOSED, "\xE3\x81\x82", kAll, 1, u"\u3042", 0},
      {CP_THREAD_ACP, 0, "\xF0\x9F\x98\x80", kAll, 2, u"\U0001F600", 0},
      {CP_UTF8, 0,
       "a\xFF"
       "b",
       kAll, 3, u"a\uFFFDb", 0},
      {CP_UTF8, 0,
       "\xE3\x81"
       "x",
       kAll, 2, u"\uFFFDx", 0},  // one replacement per maximal invalid sequence
      {CP_UTF8, 0, "\xED\xA0\x80", kAll, 3, u"\uFFFD\uFFFD\uFFFD", 0},
      {CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", kAll, 0, u"", ERROR_NO_UNICODE_TRANSLATION},
      {CP_UTF8, MB_ERR_INVALID_CHARS, "\xE3\x81\x82", kAll, 1, u"\u3042", 0},
      {CP_UTF8, MB_PRECOMPOSED, "a", kAll, 0, u"", ERROR_INVALID_FLAGS},
      {1252, 0, "a", kAll, 0, u"", ERROR_INVALID_PARAMETER},
      {CP_UTF8, 0, "a", 0, 0, u"", ERROR_INVALID_PARAMETER},
      {CP_UTF8, 0, "a", -3, 0, u"", ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    const Decoded d = Decode(c.cp, c.flags, c.in, c.cb == kAll ? static_cast<int>(c.in.size()) : c.cb);
    EXPECT_EQ(d.n, c.n) << c.in;
    EXPECT_EQ(d.text, c.out) << c.in;
    EXPECT_EQ(d.error, c.error) << c.in;
  }
}

TEST(CodePage, DecodingBufferProtocol) {
  char16_t buf[4] = {u'#', u'#', u'#', u'#'};
  // E3 81 82 is one unit; b, c and the terminator make 4.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0,
                                "\xE3\x81\x82"
                                "bc",
                                -1, nullptr, 0),
            4);  // query
  SetLastError(0);
  // The terminator makes this 5 units for a buffer of 4.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcd", -1, buf, 4), 0);  // no room for the terminator
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcd", 4, buf, 4), 4);  // counted input: no terminator
  EXPECT_EQ(std::u16string(buf, 4), u"abcd");
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A null buffer is accepted for a size of 0, not for 3; a negative size fails as well.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 3), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 1, buf, -1), 0);
}

TEST(CodePage, EncodesUtf16AndReplacesLoneSurrogates) {
  // D83D DE00 is the pair for U+1F600, four bytes in UTF-8. With a and the terminator that makes
  // 6.
  const char16_t pair[] = {u'a', 0xD83D, 0xDE00, 0};
  const char16_t lone[] = {u'a', 0xDC00, u'b', 0xD800, 0};
  char buf[32];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, pair, -1, buf, 32, nullptr, nullptr), 6);
  EXPECT_EQ(std::string(buf, 6), std::string("a\xF0\x9F\x98\x80\0", 6));
  // Length 4 leaves out the terminator. Each lone surrogate becomes the three bytes of U+FFFD, so
  // n is 1 + 3 + 1 + 3 = 8.
  const int n = WideCharToMultiByte(CP_UTF8, 0, lone, 4, buf, 32, nullptr, nullptr);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");

  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 4, buf, 32, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // The strict flag lets a proper pair through: 1 + 4 bytes, no terminator counted.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, pair, 3, buf, 32, nullptr, nullptr), 5);

  // The ANSI code page takes the best-fit flag and reports a default character.
  BOOL bUsed = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, u"\u3042", -1, buf, 32, nullptr, &bUsed), 4);
  EXPECT_EQ(std::string(buf), "\xE3\x81\x82");
  // bUsed was TRUE before the call, so this proves the call wrote FALSE.
  EXPECT_FALSE(bUsed);
  // The given default character replaces U+FFFD, one byte per lone surrogate, so 4 units give 4
  // bytes.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, lone, 4, buf, 32, "?", &bUsed), 4);
  EXPECT_EQ(std::string(buf, 4), "a?b?");
  EXPECT_TRUE(bUsed);

  SetLastError(0);
  // CP_UTF8 refuses a used-default pointer, which CP_ACP accepted above.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, pair, -1, buf, 32, nullptr, &bUsed), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, pair, -1, buf, 32, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(CodePage, EncodingBufferProtocol) {
  char buf[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u3042", -1, nullptr, 0, nullptr, nullptr), 4);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u3042", 1, buf, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u3042", 1, buf, 3, nullptr, nullptr), 3);
  EXPECT_EQ(buf[3], '#');  // counted input: no terminator written
  SetLastError(0);
  // A length of 0 is an error, not an empty conversion.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", 0, buf, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
