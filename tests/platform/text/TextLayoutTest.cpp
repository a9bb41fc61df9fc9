// Layout with a measure of fixed widths, so positions are exact: letters 10,
// space 5, '.' 3, ideographs and kana 20, control characters 0.

#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextUnits.h"

namespace {

using namespace kiv::platform::text;

class FixedMeasure : public IGlyphMeasure {
 public:
  int Advance(char32_t cp) override {
    if (cp < 0x20) return 0;
    if (cp == U' ') return 5;
    if (cp == U'.') return 3;
    if (IsWideBreakChar(cp)) return 20;
    return 10;
  }
};

std::u16string Text(const LayoutLine& line) {
  std::u16string s;
  for (const auto& g : line.glyphs) s += static_cast<char16_t>(g.cp);
  return s;
}

std::vector<std::u16string> Lines(std::u16string_view text, UINT format, int width = 1000, int ave = 2) {
  FixedMeasure measure;
  TextLayout layout = LayOutText(text, LayoutParams{format, width, ave}, measure);
  std::vector<std::u16string> out;
  for (const auto& line : layout.lines) out.push_back(Text(line));
  return out;
}

using L = std::vector<std::u16string>;

TEST(TextLayout, LinesWrapsPrefixesAndEllipses) {
  struct Case {
    const char* name;
    std::u16string text;
    UINT format;
    int width;
    L expected;
  } cases[] = {
      {"empty text has no line", u"", 0, 100, {}},
      {"hard breaks", u"ab\ncd\r\nef\rg", 0, 100, {u"ab", u"cd", u"ef", u"g"}},
      {"final break adds no line", u"ab\n", 0, 100, {u"ab"}},
      {"lone break is one empty line", u"\n", 0, 100, {u""}},
      {"blank line kept", u"a\n\nb", 0, 100, {u"a", u"", u"b"}},
      {"single line keeps breaks as characters", u"ab\ncd", DT_SINGLELINE, 100, {u"ab\ncd"}},
      {"prefix dropped", u"&File", 0, 100, {u"File"}},
      {"double ampersand", u"a&&b", 0, 100, {u"a&b"}},
      {"final ampersand vanishes", u"ab&", 0, 100, {u"ab"}},
      {"noprefix keeps ampersands", u"a&b&&", DT_NOPREFIX, 100, {u"a&b&&"}},
      {"wrap between words", u"aaa bbb ccc", DT_WORDBREAK, 75, {u"aaa bbb", u"ccc"}},
      {"wrap drops the spaces at the break", u"aaa   bbb", DT_WORDBREAK, 40, {u"aaa", u"bbb"}},
      {"long word stays whole", u"aaaaaaaaaa b", DT_WORDBREAK, 50, {u"aaaaaaaaaa", u"b"}},
      {"edit control breaks long words", u"aaaaaaaaaa", DT_WORDBREAK | DT_EDITCONTROL, 50, {u"aaaaa", u"aaaaa"}},
      {"ideographs break anywhere", u"日本語です", DT_WORDBREAK, 50, {u"日本", u"語で", u"す"}},
      {"wrap within hard lines", u"aa bb\ncc", DT_WORDBREAK, 30, {u"aa", u"bb", u"cc"}},
      {"single line never wraps", u"aaa bbb", DT_WORDBREAK | DT_SINGLELINE, 30, {u"aaa bbb"}},
      {"end ellipsis", u"abcdefghij", DT_END_ELLIPSIS, 50, {u"abcd..."}},
      {"end ellipsis leaves a fitting line", u"abcd", DT_END_ELLIPSIS, 50, {u"abcd"}},
      {"word ellipsis cuts after a word", u"ab cd ef", DT_WORD_ELLIPSIS, 50, {u"ab..."}},
      {"word ellipsis without a fitting word", u"abcdefgh", DT_WORD_ELLIPSIS, 50, {u"abcd..."}},
      {"path ellipsis keeps the file name", u"ab\\cd\\efg", DT_PATH_ELLIPSIS, 70, {u"ab...\\efg"}},
      {"path ellipsis with slashes", u"ab/cd/efg", DT_PATH_ELLIPSIS, 70, {u"ab.../efg"}},
      {"path ellipsis without separator", u"abcdefghij", DT_PATH_ELLIPSIS, 50, {u"abcd..."}},
      {"path then end ellipsis", u"a\\bcdefghij", DT_PATH_ELLIPSIS | DT_END_ELLIPSIS, 50, {u"...\\bc..."}},
      {"ellipsis per line", u"abcdefghij\nab", DT_END_ELLIPSIS, 50, {u"abcd...", u"ab"}},
      {"measuring never shortens", u"abcdefghij", DT_END_ELLIPSIS | DT_CALCRECT, 50, {u"abcdefghij"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.format, c.width), c.expected) << c.name;
}

// A line of 64,000 characters is cut where its short form is: only the head
// that fits and the kept tail count, however long the rest.
TEST(TextLayout, EllipsesOfVeryLongLinesCutAsShortOnes) {
  const std::u16string rest(64000, u'x');
  struct Case {
    const char* name;
    std::u16string text;
    UINT format;
    int width;
    L expected;
  } cases[] = {
      {"end", u"abcdefghij" + rest, DT_END_ELLIPSIS, 50, {u"abcd..."}},
      {"word", u"ab cd ef" + rest, DT_WORD_ELLIPSIS, 50, {u"ab..."}},
      {"word without a fitting word", u"abcdefgh" + rest, DT_WORD_ELLIPSIS, 50, {u"abcd..."}},
      {"path", u"ab\\cd" + rest + u"\\efg", DT_PATH_ELLIPSIS, 70, {u"ab...\\efg"}},
      {"path without separator", u"abcdefghij" + rest, DT_PATH_ELLIPSIS, 50, {u"abcd..."}},
      {"path then end", u"a\\bcdefghij" + rest, DT_PATH_ELLIPSIS | DT_END_ELLIPSIS, 50, {u"...\\bc..."}},
      {"path with a long file name", u"a\\" + rest, DT_PATH_ELLIPSIS | DT_END_ELLIPSIS, 50, {u"...\\xx..."}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.format, c.width), c.expected) << c.name;
}

TEST(TextLayout, PrefixMarksTheNextCharacter) {
  FixedMeasure measure;
  TextLayout layout = LayOutText(u"a&bc&&d", LayoutParams{0, 100, 2}, measure);
  ASSERT_EQ(layout.lines.size(), 1u);
  std::vector<bool> marks;
  for (const auto& g : layout.lines[0].glyphs) marks.push_back(g.bPrefixed);
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(layout.lines[0].glyphs[1].x, 10);
}

TEST(TextLayout, TabsExpandToEightAverageWidths) {
  FixedMeasure measure;
  // Average width 3: stops every 24 pixels from the line's start.
  TextLayout layout = LayOutText(u"a\tb\t\tc", LayoutParams{DT_EXPANDTABS, 1000, 3}, measure);
  const auto& g = layout.lines[0].glyphs;
  EXPECT_EQ(g[2].x, 24);  // b
  EXPECT_EQ(g[5].x, 72);  // c, after two stops
  EXPECT_EQ(layout.nWidth, 82);

  layout = LayOutText(u"a\tb", LayoutParams{0, 1000, 3}, measure);
  EXPECT_EQ(layout.lines[0].glyphs[2].x, 10);  // without the flag a tab takes no room
}

TEST(TextLayout, WrappedTabsRestartAtEachLine) {
  FixedMeasure measure;
  TextLayout layout = LayOutText(u"abc\td ef\tg", LayoutParams{DT_EXPANDTABS | DT_WORDBREAK, 60, 2}, measure);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(Text(layout.lines[1]), u"ef\tg");
  EXPECT_EQ(layout.lines[1].glyphs[3].x, 32);
}

TEST(TextLayout, SurrogatePairsAreOneCharacter) {
  auto units = ParseUnits(u"a\U0002000Bb\xD800", false);
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(units[1].cp, U'\U0002000B');
  EXPECT_EQ(units[3].cp, U'\uFFFD');
}

TEST(TextLayout, WidthIsTheWidestLine) {
  FixedMeasure measure;
  TextLayout layout = LayOutText(u"ab\nabcd\na", LayoutParams{0, 1000, 2}, measure);
  EXPECT_EQ(layout.nWidth, 40);
}

}  // namespace
