// Draws a sample of Latin and Japanese text into a 32-bit bitmap, saves it as
// a BMP into a temporary folder and checks what it shows: each line in its
// own band and colour, smoothed lines as mixes of white and their colour, the
// monochrome line in its colour alone, the alignment of the lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Text.h"
#include "tests/platform/support/Canvas.h"
#include "tests/platform/support/TempDir.h"
#include "tests/platform/support/TextTestUtil.h"

namespace {

struct SBand {
  const char* psName;
  int nTop, nBottom;
  COLORREF color;
  bool bMonochrome;
};

// How far c is from white towards the band's colour (0 to 1), or -1 when c
// is no mix of the two.
double Coverage(COLORREF c, COLORREF ink) {
  const int v[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  const int k[3] = {GetRValue(ink), GetGValue(ink), GetBValue(ink)};
  int widest = 0;
  for (int i = 1; i < 3; ++i)
    if (255 - k[i] > 255 - k[widest]) widest = i;
  const double a = (255.0 - v[widest]) / (255 - k[widest]);
  for (int i = 0; i < 3; ++i)
    if (std::abs(v[i] - (255.0 - a * (255 - k[i]))) > 2.0) return -1;
  return a;
}

void ExpectBand(const kiv::test::Canvas& canvas, const SBand& band) {
  int nInk = 0;
  double maxCoverage = 0;
  for (int y = band.nTop; y < band.nBottom; ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const COLORREF c = canvas.Color(x, y);
      if (c == RGB(255, 255, 255)) continue;
      ++nInk;
      if (band.bMonochrome) {
        ASSERT_EQ(c, band.color) << band.psName << " at " << x << "," << y;
        continue;
      }
      const double a = Coverage(c, band.color);
      ASSERT_GE(a, 0) << band.psName << " at " << x << "," << y << ": " << std::hex << c;
      maxCoverage = std::max(maxCoverage, a);
    }
  EXPECT_GT(nInk, 100) << band.psName;
  if (!band.bMonochrome) {
    EXPECT_GT(maxCoverage, 0.9) << band.psName;  // stems reach the full colour
  }
}

// The ink's left and right edge inside rows [top, bottom).
std::pair<int, int> InkColumns(const kiv::test::Canvas& canvas, int top, int bottom) {
  int left = canvas.Width(), right = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (canvas.Color(x, y) != RGB(255, 255, 255)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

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
  const kiv::test::CTempDir dir;
  EXPECT_TRUE(canvas.SaveBmp((dir / "text_sample.bmp").string()));

  const RECT ink = canvas.InkBox();
  EXPECT_GT(ink.bottom - ink.top, 80);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      ASSERT_TRUE(canvas.Color(x, y) == RGB(255, 255, 255) || canvas.Alpha(x, y) == 0);

  const SBand bands[] = {
      {"latin", 5, 30, RGB(0, 0, 0), false},
      {"japanese", 35, 60, RGB(0, 0, 160), false},
      {"mixed", 65, 90, RGB(160, 0, 0), false},
      {"monochrome", 95, 145, RGB(0, 0, 0), true},
  };
  for (const SBand& band : bands) ExpectBand(canvas, band);
  const auto [latinLeft, latinRight] = InkColumns(canvas, 5, 30);
  EXPECT_GE(latinLeft, 10);
  EXPECT_LE(latinLeft, 13);  // left aligned, a side bearing away
  EXPECT_LT(latinRight, 350);
  const auto [mixedLeft, mixedRight] = InkColumns(canvas, 65, 90);
  EXPECT_NEAR((mixedLeft + mixedRight + 1) / 2.0, 180, 4);  // centred in 10..350
  EXPECT_GT(mixedLeft, 20);
}

}  // namespace
