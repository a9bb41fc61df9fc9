#include <gtest/gtest.h>

#include "platform/base/Utf.h"

namespace {
using namespace kiv::platform;

TEST(Utf, DecodeReplacesEachMaximalInvalidSequence) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"abc", u"abc"},
      {"\xE3\x81\x82", u"\u3042"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xE3\x81"
       "x",
       u"\uFFFDx"},                             // truncated 3-byte sequence: one replacement
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate: each byte invalid
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xE3\x81", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
    EXPECT_EQ(Utf8ToUtf16Strict(c.in).has_value(), Utf16ToUtf8(c.out) == c.in) << c.in;
  }
}

TEST(Utf, EncodeSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(Utf16ToUtf8(std::u16string_view(lone)),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_FALSE(Utf16ToUtf8Strict(std::u16string_view(lone)).has_value());
  const char16_t trailing[] = {0xDC00, 0};
  EXPECT_FALSE(Utf16ToUtf8Strict(std::u16string_view(trailing)).has_value());
  EXPECT_EQ(WideLength(u"abc"), 3u);
  EXPECT_EQ(WideLength(nullptr), 0u);
}

}  // namespace
