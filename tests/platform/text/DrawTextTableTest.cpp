// DrawTextW's placement, checked against the drawn pixels: for each case the
// text's size comes from DT_CALCRECT, the block of that size is placed at the
// expected corner of the rectangle, and the ink must lie inside the block and
// reach the anchored edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/platform/support/TextTestUtil.h"

namespace {

using kiv::test::Canvas;

enum class H { Left, Center, Right };
enum class V { Top, Center, Bottom };

struct Case {
  const char* name;
  const char16_t* text;
  UINT format;
  RECT rc;
  H h;
  V v;
};

RECT Normalised(const RECT& rc) {
  return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
              std::max(rc.top, rc.bottom)};
}

RECT ExpectedBlock(const RECT& box, LONG w, LONG h, H ha, V va) {
  const LONG x = ha == H::Left ? box.left : ha == H::Right ? box.right - w : box.left + (box.right - box.left - w) / 2;
  const LONG y = va == V::Top ? box.top : va == V::Bottom ? box.bottom - h : box.top + (box.bottom - box.top - h) / 2;
  return RECT{x, y, x + w, y + h};
}

TEST(DrawTextTable, PlacementMatchesMeasuredBlock) {
  auto font = kiv::test::Dejavu(-16);
  ASSERT_TRUE(font);
  const char16_t* sentence = u"The quick brown fox jumps over";
  const Case cases[] = {
      {"left top", u"Hello", DT_SINGLELINE, {10, 10, 190, 70}, H::Left, V::Top},
      {"center", u"Hello", DT_SINGLELINE | DT_CENTER, {10, 10, 190, 70}, H::Center, V::Top},
      {"right", u"Hello", DT_SINGLELINE | DT_RIGHT, {10, 10, 190, 70}, H::Right, V::Top},
      {"vcenter center", u"Hello", DT_SINGLELINE | DT_VCENTER | DT_CENTER, {10, 10, 190, 70}, H::Center, V::Center},
      {"bottom right", u"Hello", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {10, 10, 190, 70}, H::Right, V::Bottom},
      {"vcenter needs singleline", u"Hello", DT_VCENTER, {10, 10, 190, 70}, H::Left, V::Top},
      {"bottom needs singleline", u"Hello", DT_BOTTOM, {10, 10, 190, 70}, H::Left, V::Top},
      {"inverted horizontally", u"Hello", DT_SINGLELINE, {190, 10, 10, 70}, H::Right, V::Top},
      {"inverted vertically", u"Hello", DT_SINGLELINE, {10, 70, 190, 10}, H::Left, V::Bottom},
      {"inverted, right goes left", u"Hello", DT_SINGLELINE | DT_RIGHT, {190, 70, 10, 10}, H::Left, V::Bottom},
      {"inverted, centre stays",
       u"Hello",
       DT_SINGLELINE | DT_CENTER | DT_VCENTER,
       {190, 70, 10, 10},
       H::Center,
       V::Center},
      {"word break", sentence, DT_WORDBREAK, {10, 5, 110, 75}, H::Left, V::Top},
      {"word break centred", sentence, DT_WORDBREAK | DT_CENTER, {10, 5, 110, 75}, H::Center, V::Top},
      {"word break from the bottom", sentence, DT_WORDBREAK, {10, 75, 110, 5}, H::Left, V::Bottom},
      {"hard lines", u"one\ntwo\nthree", 0, {20, 5, 180, 75}, H::Left, V::Top},
      {"label default", u"Caption", DT_SINGLELINE | DT_CENTER | DT_VCENTER, {0, 0, 200, 80}, H::Center, V::Center},
  };
  for (const auto& c : cases) {
    Canvas canvas(200, 80);
    RECT rc = c.rc;
    kiv::test::DrawOn(canvas, *font, c.text, &rc, c.format);
    EXPECT_TRUE(rc == c.rc) << c.name << ": drawing leaves the rectangle alone";
    const RECT box = Normalised(c.rc);
    const RECT calc = kiv::test::Measure(*font, c.text, RECT{0, 0, box.right - box.left, 0}, c.format);
    const RECT block = ExpectedBlock(box, calc.right, calc.bottom, c.h, c.v);
    const RECT ink = canvas.InkBox();
    ASSERT_FALSE(IsRectEmpty(&ink)) << c.name;
    // Glyphs may overhang their advance by a pixel at either end.
    EXPECT_GE(ink.left, block.left - 1) << c.name;
    EXPECT_LE(ink.right, block.right + 1) << c.name;
    EXPECT_GE(ink.top, block.top) << c.name;
    EXPECT_LE(ink.bottom, block.bottom) << c.name;
    if (c.h == H::Left) {
      EXPECT_LE(ink.left, block.left + 3) << c.name;
    } else if (c.h == H::Right) {
      EXPECT_GE(ink.right, block.right - 3) << c.name;
    } else {
      EXPECT_LE(std::abs((ink.left + ink.right) - (block.left + block.right)), 4) << c.name;
    }
    if (calc.bottom > kiv::test::LineHeight(*font)) {
      EXPECT_GT(ink.bottom - ink.top, kiv::test::LineHeight(*font)) << c.name << ": several lines";
    }
  }
}

TEST(DrawTextTable, CalcRectSizes) {
  auto font = kiv::test::Dejavu(-16);
  const int lh = kiv::test::LineHeight(*font);
  // Single line: right = left + width, bottom = top + line height.
  RECT one = kiv::test::Measure(*font, u"Hello", RECT{5, 7, 6, 8}, DT_SINGLELINE);
  EXPECT_EQ(one.left, 5);
  EXPECT_EQ(one.top, 7);
  EXPECT_GT(one.right - one.left, 30);
  EXPECT_EQ(one.bottom - one.top, lh);
  // The menu bar measures from an empty rectangle.
  RECT menu = kiv::test::Measure(*font, u"&File", RECT{0, 0, 0, 0}, DT_SINGLELINE);
  EXPECT_EQ(menu.right, kiv::test::Measure(*font, u"File", RECT{0, 0, 0, 0}, DT_SINGLELINE).right);
  EXPECT_EQ(menu.bottom, lh);
  // Word break keeps the width as the limit and grows the height.
  RECT wrapped = kiv::test::Measure(*font, u"The quick brown fox jumps over", RECT{0, 0, 100, 0}, DT_WORDBREAK);
  EXPECT_LE(wrapped.right, 100);
  EXPECT_GT(wrapped.right, 50);
  EXPECT_EQ(wrapped.bottom % lh, 0);
  EXPECT_GE(wrapped.bottom, 3 * lh);
  // A word wider than the rectangle widens it.
  RECT wide = kiv::test::Measure(*font, u"Incomprehensibilities", RECT{0, 0, 40, 0}, DT_WORDBREAK);
  EXPECT_GT(wide.right, 40);
  EXPECT_EQ(wide.bottom, lh);
}

TEST(DrawTextTable, ReturnValueIsTheTextHeight) {
  auto font = kiv::test::Dejavu(-16);
  const int lh = kiv::test::LineHeight(*font);
  Canvas canvas(200, 80);
  RECT rc{0, 0, 200, 80};
  EXPECT_EQ(kiv::test::DrawOn(canvas, *font, u"a\nb\nc", &rc, 0), 3 * lh);
  EXPECT_EQ(kiv::test::DrawOn(canvas, *font, u"abc", &rc, DT_SINGLELINE), lh);
  rc = RECT{0, 0, 200, 0};
  EXPECT_EQ(kiv::test::DrawOn(canvas, *font, u"a\nb", &rc, DT_CALCRECT), 2 * lh);
  // Centred and bottom lines give how far down the text reaches.
  rc = RECT{0, 0, 200, 80};
  EXPECT_EQ(kiv::test::DrawOn(canvas, *font, u"abc", &rc, DT_SINGLELINE | DT_BOTTOM), 80);
  EXPECT_EQ(kiv::test::DrawOn(canvas, *font, u"abc", &rc, DT_SINGLELINE | DT_VCENTER), (80 - lh) / 2 + lh);
  EXPECT_EQ(kiv::test::DrawOn(canvas, *font, u"", &rc, 0), 0);
}

}  // namespace
