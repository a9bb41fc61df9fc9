// Ellipses, tabs and prefixes, checked by comparing the drawn pixels with
// the drawing of the text they should have turned into.

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/support/TextTestUtil.h"

namespace {

using kiv::test::Canvas;

class DrawTextFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    font = kiv::test::Dejavu(-16);
    ASSERT_TRUE(font);
  }
  Canvas Draw(std::u16string_view text, RECT rc, UINT format) {
    Canvas canvas(240, 40);
    kiv::test::DrawOn(canvas, *font, text, &rc, format);
    return canvas;
  }
  int Width(std::u16string_view text) {
    return kiv::test::Measure(*font, text, RECT{0, 0, 0, 0}, DT_SINGLELINE | DT_NOPREFIX).right;
  }
  // The prefix of text that, followed by "..." and tail, the ellipsis must
  // have kept: the longest allowed one that fits.
  std::u16string Shortened(const std::u16string& text, const std::u16string& tail, int room, bool words) {
    std::u16string best = u"..." + tail;
    for (size_t k = 1; k <= text.size(); ++k) {
      if (words && (k == text.size() || text[k] != u' ')) continue;
      std::u16string candidate = text.substr(0, k) + u"..." + tail;
      if (Width(candidate) <= room) best = candidate;
    }
    return best;
  }
  std::shared_ptr<kiv::platform::text::FontObject> font;
};

TEST_F(DrawTextFlags, EllipsesDrawTheShortenedText) {
  const RECT rc{10, 5, 130, 35};
  const int room = rc.right - rc.left;
  struct Case {
    const char* name;
    std::u16string text;
    UINT format;
    std::u16string expected;
  } cases[] = {
      {"end", u"Hello wonderful world", DT_END_ELLIPSIS, Shortened(u"Hello wonderful world", u"", room, false)},
      {"word", u"Hello wonderful world", DT_WORD_ELLIPSIS, Shortened(u"Hello wonderful world", u"", room, true)},
      {"path", u"C:\\folder\\subfolder\\file.txt", DT_PATH_ELLIPSIS,
       Shortened(u"C:\\folder\\subfolder", u"\\file.txt", room, false)},
      {"fits", u"Short", DT_END_ELLIPSIS, u"Short"},
  };
  for (const auto& c : cases) {
    Canvas shortened = Draw(c.text, rc, c.format | DT_SINGLELINE);
    Canvas expected = Draw(c.expected, rc, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(shortened.SameAs(expected)) << c.name;
    EXPECT_LE(shortened.InkBox().right, rc.right) << c.name;
  }
  EXPECT_NE(cases[0].expected, cases[1].expected) << "the word ellipsis cuts at a space";
}

TEST_F(DrawTextFlags, TabsStopEveryEightAverageWidths) {
  const int stop = 8 * kiv::test::AveCharWidth(*font);
  const RECT rc{10, 5, 230, 35};
  const int x = Draw(u"\tX", rc, DT_SINGLELINE | DT_EXPANDTABS).InkBox().left;
  EXPECT_GE(x, rc.left + stop);
  EXPECT_LE(x, rc.left + stop + 3);
  EXPECT_LE(Draw(u"\tX", rc, DT_SINGLELINE).InkBox().left, rc.left + 3) << "tabs need DT_EXPANDTABS";
}

TEST_F(DrawTextFlags, PrefixesUnderlineTheNextCharacter) {
  const RECT rc{10, 5, 230, 35};
  Canvas plain = Draw(u"Ab", rc, DT_SINGLELINE);
  Canvas prefixed = Draw(u"&Ab", rc, DT_SINGLELINE);
  EXPECT_FALSE(prefixed.SameAs(plain));
  EXPECT_GT(prefixed.InkBox().bottom, plain.InkBox().bottom) << "the underline lies below the letters";
  EXPECT_TRUE(Draw(u"&Ab", rc, DT_SINGLELINE | DT_HIDEPREFIX).SameAs(plain));
  EXPECT_TRUE(Draw(u"A&&b", rc, DT_SINGLELINE).SameAs(Draw(u"A&b", rc, DT_SINGLELINE | DT_NOPREFIX)));
  EXPECT_GT(Draw(u"&Ab", rc, DT_SINGLELINE | DT_NOPREFIX).InkBox().right, plain.InkBox().right);

  // Only the underline, under the 'A' alone.
  const RECT line = Draw(u"&Ab", rc, DT_SINGLELINE | DT_PREFIXONLY).InkBox();
  ASSERT_FALSE(IsRectEmpty(&line));
  EXPECT_GE(line.top, plain.InkBox().bottom - 1);
  EXPECT_LE(line.bottom - line.top, 2);
  EXPECT_EQ(line.left, rc.left);
  EXPECT_EQ(line.right - line.left, Width(u"A"));
  EXPECT_EQ(Draw(u"a&Bc", rc, DT_SINGLELINE | DT_PREFIXONLY).InkBox().left, rc.left + Width(u"a"));
}

TEST_F(DrawTextFlags, EditControlHidesAPartlyVisibleLastLine) {
  const int lh = kiv::test::LineHeight(*font);
  const RECT rc{10, 0, 230, lh + lh / 2};
  EXPECT_GT(Draw(u"one\ntwo", rc, 0).InkBox().bottom, lh);
  EXPECT_LE(Draw(u"one\ntwo", rc, DT_EDITCONTROL).InkBox().bottom, lh);
}

}  // namespace
