// What DrawTextW writes into the pixels: coverage blended into blue, green
// and red, alpha 0, the background mode, clipping, the viewport origin, the
// quality, the font's underline and strike-out, and Japanese glyphs.

#include <gtest/gtest.h>

#include <set>

#include "tests/platform/support/TextTestUtil.h"

namespace {

using kiv::test::Canvas;

const RECT kRect{4, 4, 156, 36};

Canvas Draw(kiv::platform::text::FontObject& font, std::u16string_view text, COLORREF text_color, COLORREF fill,
            int bpp = 32, UINT format = DT_SINGLELINE) {
  Canvas canvas(160, 40, bpp, fill, 0xFF);
  SetTextColor(canvas.Dc(), text_color);
  RECT rc = kRect;
  kiv::test::DrawOn(canvas, font, text, &rc, format);
  return canvas;
}

TEST(DrawTextPixels, CoverageBlendsIntoEachChannelWithAlphaZero) {
  auto font = kiv::test::Dejavu(-16);
  for (int bpp : {24, 32}) {
    Canvas grey = Draw(*font, u"Coverage", RGB(255, 255, 255), RGB(0, 0, 0), bpp);
    Canvas red = Draw(*font, u"Coverage", RGB(255, 0, 0), RGB(0, 0, 0), bpp);
    Canvas inverse = Draw(*font, u"Coverage", RGB(0, 0, 0), RGB(255, 255, 255), bpp);
    std::set<int> levels;
    for (int y = 0; y < grey.Height(); ++y)
      for (int x = 0; x < grey.Width(); ++x) {
        const uint8_t* g = grey.Pixel(x, y);
        ASSERT_TRUE(g[0] == g[1] && g[1] == g[2]) << "white on black is grey";
        const int coverage = g[0];
        levels.insert(coverage);
        ASSERT_EQ(red.Color(x, y), RGB(coverage, 0, 0));
        ASSERT_EQ(inverse.Color(x, y), RGB(255 - coverage, 255 - coverage, 255 - coverage));
        if (bpp == 32) {
          ASSERT_EQ(grey.Alpha(x, y), coverage ? 0 : 0xFF) << "written pixels get alpha 0";
        }
      }
    EXPECT_GT(levels.size(), 20u) << "antialiased edges have many grey levels";
  }
}

TEST(DrawTextPixels, NonAntialiasedQualityDrawsOneBitGlyphs) {
  auto font = kiv::test::Dejavu(-16, NONANTIALIASED_QUALITY);
  Canvas canvas = Draw(*font, u"Monochrome", RGB(255, 255, 255), RGB(0, 0, 0));
  std::set<int> levels;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) levels.insert(canvas.Pixel(x, y)[0]);
  EXPECT_EQ(levels, (std::set<int>{0, 255}));
}

TEST(DrawTextPixels, OpaqueModeFillsTheTextCell) {
  auto font = kiv::test::Dejavu(-16);
  Canvas canvas(160, 40, 32, RGB(0, 0, 0));
  SetBkMode(canvas.Dc(), OPAQUE);
  SetBkColor(canvas.Dc(), RGB(0, 0, 200));
  SetTextColor(canvas.Dc(), RGB(255, 255, 0));
  RECT rc = kRect;
  kiv::test::DrawOn(canvas, *font, u"Cell", &rc, DT_SINGLELINE);
  const RECT calc = kiv::test::Measure(*font, u"Cell", kRect, DT_SINGLELINE);
  EXPECT_TRUE(canvas.InkBox() == calc);
  EXPECT_EQ(canvas.Color(calc.left, calc.top), RGB(0, 0, 200));
  EXPECT_EQ(canvas.Alpha(calc.left, calc.top), 0);
}

TEST(DrawTextPixels, ClippedToTheRectangleUnlessNoClip) {
  auto font = kiv::test::Dejavu(-16);
  const RECT small{10, 10, 60, 20};
  Canvas clipped(200, 40);
  RECT rc = small;
  kiv::test::DrawOn(clipped, *font, u"WWWWWWWWWW", &rc, DT_SINGLELINE);
  const RECT ink = clipped.InkBox();
  EXPECT_TRUE(ink.left >= small.left && ink.right == small.right && ink.top >= small.top && ink.bottom == small.bottom);

  Canvas unclipped(200, 40);
  kiv::test::DrawOn(unclipped, *font, u"WWWWWWWWWW", &rc, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(unclipped.InkBox().right, 100);
  EXPECT_GT(unclipped.InkBox().bottom, small.bottom);

  // The device context's own clip holds even with DT_NOCLIP.
  Canvas dcClip(200, 40);
  IntersectClipRect(dcClip.Dc(), 0, 0, 40, 40);
  kiv::test::DrawOn(dcClip, *font, u"WWWWWWWWWW", &rc, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(dcClip.InkBox().right, 40);
}

TEST(DrawTextPixels, ViewportOriginMovesTheText) {
  auto font = kiv::test::Dejavu(-16);
  Canvas plain(200, 60), moved(200, 60);
  SetViewportOrgEx(moved.Dc(), 7, 5, nullptr);
  RECT rc = kRect;
  kiv::test::DrawOn(plain, *font, u"Origin", &rc, DT_SINGLELINE);
  kiv::test::DrawOn(moved, *font, u"Origin", &rc, DT_SINGLELINE);
  RECT expected = plain.InkBox();
  OffsetRect(&expected, 7, 5);
  EXPECT_TRUE(moved.InkBox() == expected);
}

TEST(DrawTextPixels, UnderlineAndStrikeOutDrawLines) {
  LOGFONTW lf = kiv::test::MakeLogFont(-16, u"DejaVu Sans");
  auto plain = kiv::test::MakeFont(lf);
  lf.lfUnderline = TRUE;
  auto underlined = kiv::test::MakeFont(lf);
  lf.lfUnderline = FALSE;
  lf.lfStrikeOut = TRUE;
  auto struck = kiv::test::MakeFont(lf);
  const RECT letters = Draw(*plain, u"ace", RGB(255, 255, 255), 0).InkBox();
  EXPECT_GT(Draw(*underlined, u"ace", RGB(255, 255, 255), 0).InkBox().bottom, letters.bottom);
  // Spaces show nothing but the lines.
  const RECT under = Draw(*underlined, u"   ", RGB(255, 255, 255), 0).InkBox();
  const RECT strike = Draw(*struck, u"   ", RGB(255, 255, 255), 0).InkBox();
  EXPECT_TRUE(Draw(*plain, u"   ", RGB(255, 255, 255), 0).InkBox() == (RECT{0, 0, 0, 0}));
  ASSERT_FALSE(IsRectEmpty(&under));
  ASSERT_FALSE(IsRectEmpty(&strike));
  EXPECT_GE(under.top, letters.bottom - 1);
  EXPECT_GT(strike.top, letters.top);
  EXPECT_LT(strike.bottom, letters.bottom);
  EXPECT_EQ(under.right - under.left, kiv::test::Measure(*plain, u"   ", kRect, DT_SINGLELINE).right - kRect.left);
}

TEST(DrawTextPixels, JapaneseTextHasRealGlyphs) {
  auto font = kiv::test::MakeFont(kiv::test::MakeLogFont(-16, u"", SHIFTJIS_CHARSET));
  auto latin = kiv::test::Dejavu(-16);
  ASSERT_TRUE(font && latin);
  EXPECT_EQ(kiv::test::FaceFileName(*font), "ipag.ttf");
  // A character no installed font has: the missing-glyph box.
  const auto box = Draw(*font, u"\U000F0000", RGB(255, 255, 255), 0).Bytes();
  for (auto* f : {font.get(), latin.get()}) {
    std::set<std::vector<uint8_t>> seen;
    for (char16_t ch : std::u16string(u"日本語のテキスト")) {
      Canvas glyph = Draw(*f, std::u16string(1, ch), RGB(255, 255, 255), 0);
      const RECT ink = glyph.InkBox();
      EXPECT_GE(ink.right - ink.left, 8) << int(ch);
      EXPECT_GE(ink.bottom - ink.top, 8) << int(ch);
      EXPECT_NE(glyph.Bytes(), box) << int(ch);
      EXPECT_TRUE(seen.insert(glyph.Bytes()).second) << "each character looks different: " << int(ch);
    }
  }
}

}  // namespace

namespace {

TEST(DrawTextPixels, ExtremeCoordinatesAndSizesAreSafe) {
  auto font = kiv::test::Dejavu(-16);
  Canvas canvas(160, 40);
  const RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  for (UINT format : {0u, static_cast<UINT>(DT_SINGLELINE | DT_CENTER | DT_VCENTER),
                      static_cast<UINT>(DT_WORDBREAK | DT_RIGHT), static_cast<UINT>(DT_CALCRECT | DT_WORDBREAK)}) {
    RECT rc = huge;
    kiv::test::DrawOn(canvas, *font, u"Far\taway", &rc, format | DT_EXPANDTABS);
    rc = RECT{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    kiv::test::DrawOn(canvas, *font, u"Far away", &rc, format);
  }
  SetViewportOrgEx(canvas.Dc(), INT32_MAX, INT32_MIN, nullptr);
  RECT rc{0, 0, 100, 30};
  kiv::test::DrawOn(canvas, *font, u"Far away", &rc, DT_SINGLELINE);
  RECT calc{INT32_MAX - 5, INT32_MAX - 5, 0, 0};
  kiv::test::DrawOn(canvas, *font, u"Far away", &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(calc.right, INT32_MAX);

  for (LONG height : {INT32_MIN, INT32_MAX, -100000}) {
    auto big = kiv::test::MakeFont(kiv::test::MakeLogFont(height, u"DejaVu Sans"));
    ASSERT_TRUE(big);
    EXPECT_LE(big->PixelEm(), 2048);
  }
}

}  // namespace
