// DrawTextW and the font functions at the device-context level: arguments,
// counts, the DC's default and stock fonts, GetObjectW, bitmap depths.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Base.h"
#include "tests/platform/support/TextTestUtil.h"

namespace {

using kiv::test::Canvas;

TEST(DrawTextDc, BadArgumentsFailWithTheirErrors) {
  Canvas canvas(40, 20);
  RECT rc{0, 0, 40, 20};
  struct Case {
    const char* name;
    HDC dc;
    const char16_t* text;
    int count;
    RECT* rc;
    DWORD error;
  } cases[] = {
      {"no DC", nullptr, u"a", 1, &rc, ERROR_INVALID_HANDLE},
      {"no rectangle", canvas.Dc(), u"a", 1, nullptr, ERROR_INVALID_PARAMETER},
      {"no text with a count", canvas.Dc(), nullptr, 3, &rc, ERROR_INVALID_PARAMETER},
      {"no text up to a terminator", canvas.Dc(), nullptr, -1, &rc, ERROR_INVALID_PARAMETER},
      {"count below -1", canvas.Dc(), u"abc", -2, &rc, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(DrawTextW(c.dc, c.text, c.count, c.rc, 0), 0) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_EQ(DrawTextW(canvas.Dc(), nullptr, 0, &rc, 0), 0);
  EXPECT_TRUE(IsRectEmpty(&(rc = canvas.InkBox())));
  SetLastError(0);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(DrawTextDc, CountMinusOneReadsToTheTerminator) {
  auto font = kiv::test::Dejavu(-16);
  HGDIOBJ old = nullptr;
  auto draw = [&](const char16_t* text, int count) {
    Canvas canvas(120, 24);
    old = SelectObject(canvas.Dc(), kiv::test::HandleOf(*font));
    RECT rc{0, 0, 120, 24};
    DrawTextW(canvas.Dc(), text, count, &rc, DT_SINGLELINE);
    SelectObject(canvas.Dc(), old);
    return canvas.Bytes();
  };
  EXPECT_EQ(draw(u"Hello", -1), draw(u"Hello", 5));
  EXPECT_EQ(draw(u"Hello world", 3), draw(u"Hel", -1));
  EXPECT_NE(draw(u"Hello", -1), draw(u"Hel", -1));
}

TEST(DrawTextDc, TheDefaultAndStockFontsCoverJapanese) {
  // A new DC has the system font; DEFAULT_GUI_FONT is 9 points at 96 dpi.
  auto* gui = kiv::platform::text::ResolveFont(
      kiv::platform::FindGdiObjectAs<kiv::platform::CGdiFont>(GetStockObject(DEFAULT_GUI_FONT)).get());
  ASSERT_TRUE(gui);
  EXPECT_EQ(gui->PixelEm(), 12);
  EXPECT_EQ(kiv::test::FaceFileName(*gui), "ipag.ttf");

  for (HGDIOBJ font : {static_cast<HGDIOBJ>(nullptr), GetStockObject(DEFAULT_GUI_FONT), GetStockObject(SYSTEM_FONT)}) {
    Canvas canvas(80, 24);
    if (font) SelectObject(canvas.Dc(), font);
    RECT rc{0, 0, 80, 24};
    EXPECT_EQ(DrawTextW(canvas.Dc(), u"日本語", -1, &rc, DT_SINGLELINE), kiv::test::LineHeight(*gui));
    const RECT ink = canvas.InkBox();
    EXPECT_GE(ink.right - ink.left, 30);
    EXPECT_GE(ink.bottom - ink.top, 8);
  }
  // Stock fonts survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(DEFAULT_GUI_FONT)));
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));

  LOGFONTW lf{};
  EXPECT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(kiv::platform::text::DescribeStockFont(WHITE_BRUSH, sizeof lf, &lf), 0);
}

TEST(DrawTextDc, GetObjectGivesTheLogFontBack) {
  LOGFONTW lf = kiv::test::MakeLogFont(-14, u"No Such Face", SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN, FW_BOLD);
  lf.lfItalic = TRUE;
  lf.lfEscapement = 900;
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_TRUE(font);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
  LOGFONTW back{};
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
  LONG height = 0;
  EXPECT_EQ(GetObjectW(font, sizeof height, &height), static_cast<int>(sizeof height));
  EXPECT_EQ(height, -14);
  EXPECT_TRUE(DeleteObject(font));
  SetLastError(0);
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(DrawTextDc, DrawsOnEveryDepthAndRowOrder) {
  auto font = kiv::test::Dejavu(-16);
  auto ink = [&](int bpp, bool topDown) {
    Canvas canvas(120, 30, bpp, RGB(0, 0, 0), 0xFF, topDown);
    RECT rc{5, 5, 115, 25};
    kiv::test::DrawOn(canvas, *font, u"Depth", &rc, DT_SINGLELINE);
    // Full coverage reaches white whatever the depth.
    bool white = false;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x)
        white |= canvas.Color(x, y) == RGB(248, 252, 248) || canvas.Color(x, y) == RGB(255, 255, 255);
    EXPECT_TRUE(white) << bpp;
    return canvas.InkBox();
  };
  const RECT reference = ink(32, true);
  EXPECT_FALSE(IsRectEmpty(&reference));
  EXPECT_TRUE(ink(32, false) == reference);
  EXPECT_TRUE(ink(24, true) == reference);
  EXPECT_TRUE(ink(24, false) == reference);
  EXPECT_TRUE(ink(16, true) == reference);
}

}  // namespace
