// Draws a sample of Latin and Japanese text into a 32-bit bitmap and keeps
// it as text_sample.bmp in the working directory, for looking at.

#include <gtest/gtest.h>

#include "platform/Text.h"
#include "tests/platform/support/Canvas.h"
#include "tests/platform/support/TextTestUtil.h"

namespace {

TEST(TextSample, LatinAndJapaneseAreDrawnReadably) {
  kiv::test::Canvas canvas(360, 150, 32, RGB(255, 255, 255));
  HDC dc = canvas.Dc();
  SetTextColor(dc, RGB(0, 0, 0));
  auto latin = kiv::test::Dejavu(-16);
  auto japanese = kiv::test::MakeFont(kiv::test::MakeLogFont(-16, u"", SHIFTJIS_CHARSET));
  auto mono = kiv::test::MakeFont(
      kiv::test::MakeLogFont(-14, u"", ANSI_CHARSET, FIXED_PITCH | FF_MODERN, FW_NORMAL, NONANTIALIASED_QUALITY));
  ASSERT_TRUE(latin && japanese && mono);

  RECT rc{10, 5, 350, 30};
  kiv::test::DrawOn(canvas, *latin, u"The quick brown fox &jumps.", &rc, DT_SINGLELINE | DT_VCENTER);
  rc = RECT{10, 35, 350, 60};
  SetTextColor(dc, RGB(0, 0, 160));
  kiv::test::DrawOn(canvas, *japanese, u"日本語のテキスト表示（ひらがな・カタカナ）", &rc, DT_SINGLELINE);
  rc = RECT{10, 65, 350, 90};
  SetTextColor(dc, RGB(160, 0, 0));
  kiv::test::DrawOn(canvas, *latin, u"Mixed: 設定ファイルを開く...", &rc, DT_SINGLELINE | DT_CENTER);
  rc = RECT{10, 95, 350, 145};
  SetTextColor(dc, RGB(0, 0, 0));
  kiv::test::DrawOn(canvas, *mono, u"Monochrome\tcolumns\t1-bit", &rc, DT_EXPANDTABS | DT_WORDBREAK);
  EXPECT_TRUE(canvas.SaveBmp("text_sample.bmp"));

  const RECT ink = canvas.InkBox();
  EXPECT_GT(ink.bottom - ink.top, 80);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      ASSERT_TRUE(canvas.Color(x, y) == RGB(255, 255, 255) || canvas.Alpha(x, y) == 0);
}

}  // namespace
