/*
 * Draws with FillRect, SetPixel and BitBlt into small DIBs and compares the raw pixels with tables
 * or computed values. Logical coordinates are moved by the DC's viewport origin to device pixels,
 * then cut by the clip region and the bitmap's bounds; the tables try these steps alone and
 * combined. Marks turns a bitmap into rows of text for tests about where something is painted,
 * while Raw values serve those about colour, depth and alpha. The table tests build new DIBs for
 * each case, so no origin, clip or pixel carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Base.h"
#include "platform/Gdi.h"
#include "tests/platform/support/GdiTestUtil.h"

namespace {

using kiv::test::TestDib;

HBRUSH Stock(int i) { return static_cast<HBRUSH>(GetStockObject(i)); }

// The pixels of a DIB as 0/1 marks (non-zero raw value), row by row.
std::vector<std::string> Marks(const TestDib& dib, int w, int h) {
  // Only a non-zero raw value counts as painted, so callers paint white on a new, zero-filled DIB;
  // black would look untouched.
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += dib.Raw(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(GdiDraw, FillRectThroughViewportOriginAndClip) {
  // The clip is in device coordinates; the rectangle is logical.
  struct Case {
    // Added to the logical rectangle: origin (2, 1) moves columns 1 to 3 of row 1 to columns 3 to
    // 5 of row 2. A clip ending at column 4 then leaves only column 3, as right and bottom edges
    // are exclusive.
    POINT org;
    RECT clip;  // device; empty: none
    RECT fill;  // logical
    std::vector<std::string> expected;
  } cases[] = {
      {{0, 0}, {0, 0, 0, 0}, {1, 1, 3, 2}, {"......", ".##...", "......", "......"}},
      {{2, 1}, {0, 0, 0, 0}, {1, 1, 3, 2}, {"......", "......", "...##.", "......"}},
      {{2, 1}, {0, 0, 4, 4}, {1, 1, 3, 2}, {"......", "......", "...#..", "......"}},
      {{-1, 0}, {0, 0, 0, 0}, {0, 0, 2, 1}, {"#.....", "......", "......", "......"}},
      {{0, 0}, {1, 1, 5, 3}, {-10, -10, 100, 100}, {"......", ".####.", ".####.", "......"}},
      {{0, 0}, {0, 0, 0, 0}, {3, 3, 1, 1}, {"......", "......", "......", "......"}},  // inverted: nothing
  };
  for (int bpp : {16, 24, 32}) {
    for (const auto& c : cases) {
      TestDib dib(6, 4, bpp);
      SetViewportOrgEx(dib.dc(), c.org.x, c.org.y, nullptr);
      if (!IsRectEmpty(&c.clip)) {
        HRGN rgn = CreateRectRgnIndirect(&c.clip);
        SelectClipRgn(dib.dc(), rgn);
        // The DC works on its own copy of the region, so the handle can go before anything is
        // drawn.
        DeleteObject(rgn);
      }
      // The result is 1 for the inverted rectangle too: having nothing to paint is not a failure.
      EXPECT_EQ(FillRect(dib.dc(), &c.fill, Stock(WHITE_BRUSH)), 1);
      EXPECT_EQ(Marks(dib, 6, 4), c.expected) << bpp << " bits, origin " << c.org.x << "," << c.org.y;
    }
  }
}

TEST(GdiDraw, FillRectBrushes) {
  TestDib dib(2, 1, 32);
  const RECT rc{0, 0, 2, 1};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_EQ(FillRect(dib.dc(), &rc, red), 1);
  // A COLORREF has red in its low byte, a 32-bit pixel has it in bits 16 to 23, so RGB(255, 0, 0),
  // which is 0x000000FF, is stored as 0x00FF0000.
  EXPECT_EQ(dib.Raw(1, 0), 0x00FF0000u);
  EXPECT_EQ(FillRect(dib.dc(), &rc, Stock(NULL_BRUSH)), 1);  // paints nothing
  EXPECT_EQ(dib.Raw(1, 0), 0x00FF0000u);
  // FillRect also takes a system colour index plus one in place of a brush handle; the one keeps
  // index 0 apart from a null handle.
  EXPECT_EQ(FillRect(dib.dc(), &rc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), 1);
  EXPECT_EQ(dib.Raw(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(FillRect(dib.dc(), &rc, GetSysColorBrush(COLOR_BTNFACE)), 1);
  EXPECT_EQ(GetPixel(dib.dc(), 0, 0), GetSysColor(COLOR_BTNFACE));
  DeleteObject(red);
  EXPECT_EQ(FillRect(dib.dc(), &rc, red), 0);  // deleted brush
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(FillRect(dib.dc(), nullptr, Stock(WHITE_BRUSH)), 0);
}

TEST(GdiDraw, EveryGdiWriteLeavesAlphaZero) {
  TestDib dst(4, 1, 32);
  TestDib src(4, 1, 32);
  for (int x = 0; x < 4; ++x) {
    // Both bitmaps start with alpha 0xFF, so a write that kept the old alpha or copied the
    // source's would show.
    dst.SetRaw(x, 0, 0xFF123456u);
    src.SetRaw(x, 0, 0xFFABCDEFu);
  }
  const RECT one{0, 0, 1, 1};
  FillRect(dst.dc(), &one, Stock(WHITE_BRUSH));
  SetPixel(dst.dc(), 1, 0, RGB(1, 2, 3));
  BitBlt(dst.dc(), 2, 0, 1, 1, src.dc(), 0, 0, SRCCOPY);
  BitBlt(dst.dc(), 3, 0, 1, 1, src.dc(), 0, 0, NOTSRCCOPY);
  EXPECT_EQ(dst.Raw(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(dst.Raw(1, 0), 0x00010203u);
  EXPECT_EQ(dst.Raw(2, 0), 0x00ABCDEFu);
  // Only the colour bits are inverted: 0xFFFFFF - 0xABCDEF = 0x543210, with the top byte staying
  // 0.
  EXPECT_EQ(dst.Raw(3, 0), 0x00543210u);
  TestDib from24(1, 1, 24);
  from24.SetRaw(0, 0, 0x332211);
  BitBlt(dst.dc(), 0, 0, 1, 1, from24.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Raw(0, 0), 0x00332211u);
}

TEST(GdiDraw, BitBltBetweenDepthsTable) {
  // One pixel of every source depth copied into every destination depth.
  // 16-bit pixels unpack with their low bits 0.
  struct Case {
    int srcBpp;
    uint32_t srcRaw;
    int dstBpp;
    // Inversion acts on the unpacked 8-bit channels: 0xFFFF unpacks to 0xF8FCF8, whose inverse is
    // 0x070307. Inverting the 16-bit value first would give 0 instead.
    uint32_t srcCopy, notSrcCopy;
  } cases[] = {
      {24, 0xF8FCF8, 16, 0xFFFF, 0x0000},
      {16, 0xFFFF, 24, 0xF8FCF8, 0x070307},
      {32, 0xFF102030, 24, 0x102030, 0xEFDFCF},
      {24, 0x102030, 32, 0x00102030, 0x00EFDFCF},
      {32, 0x00FF0000, 16, 0xF800, 0x07FF},
      {16, 0x07E0, 32, 0x0000FC00, 0x00FF03FF},
      {16, 0x1234, 16, 0x1234, 0xEDCB},
      {24, 0xABCDEF, 24, 0xABCDEF, 0x543210},
      {32, 0x80ABCDEF, 32, 0x00ABCDEF, 0x00543210},
  };
  for (const auto& c : cases) {
    TestDib src(1, 1, c.srcBpp);
    // Two pixels wide, one for each raster operation.
    TestDib dst(2, 1, c.dstBpp);
    src.SetRaw(0, 0, c.srcRaw);
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 0, 1, 1, src.dc(), 0, 0, NOTSRCCOPY));
    EXPECT_EQ(dst.Raw(0, 0), c.srcCopy) << c.srcBpp << " -> " << c.dstBpp;
    EXPECT_EQ(dst.Raw(1, 0), c.notSrcCopy) << c.srcBpp << " -> " << c.dstBpp;
  }
}

TEST(GdiDraw, FiveSixFiveRoundTripIsLossless) {
  // Every 5-6-5 colour survives 24 -> 16 -> 24 and 16 -> 32 -> 16.
  constexpr int kCount = 1 << 16;
  TestDib start(256, 256, 16);
  // Lays out the 65536 values of a 16-bit pixel, one per position: 0x1234 = 4660 goes to x = 52, y
  // = 18.
  for (int v = 0; v < kCount; ++v) start.SetRaw(v % 256, v / 256, static_cast<uint32_t>(v));
  for (int mid : {24, 32}) {
    TestDib wide(256, 256, mid);
    TestDib back(256, 256, 16);
    // Holds the second widening. It must equal the first, because the low bits that packing drops
    // were already 0 in wide.
    TestDib again(256, 256, mid);
    ASSERT_TRUE(BitBlt(wide.dc(), 0, 0, 256, 256, start.dc(), 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(back.dc(), 0, 0, 256, 256, wide.dc(), 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(again.dc(), 0, 0, 256, 256, back.dc(), 0, 0, SRCCOPY));
    int lost = 0;
    for (int v = 0; v < kCount; ++v) {
      lost += back.Raw(v % 256, v / 256) != static_cast<uint32_t>(v);
      lost += again.Raw(v % 256, v / 256) != wide.Raw(v % 256, v / 256);
    }
    EXPECT_EQ(lost, 0) << "through " << mid << " bits";
  }
}

TEST(GdiDraw, BitBltOriginsClipAndSourceBounds) {
  struct Case {
    // With source origin (1, 1), the source position (-1, -1) is device pixel (0, 0), so the whole
    // source is copied.
    POINT dstOrg, srcOrg;
    RECT clip;  // destination, device; empty: none
    // A start outside the source shifts the visible part: with x = 3 and x1 = -1, source column 0
    // lands on column 4, and column 3 stays untouched. A negative width copies nothing and still
    // succeeds.
    int x, y, cx, cy, x1, y1;
    std::vector<std::string> expected;
  } cases[] = {
      {{0, 0}, {0, 0}, {0, 0, 0, 0}, 0, 0, 6, 4, 0, 0, {"##....", "##....", "......", "......"}},
      {{1, 1}, {0, 0}, {0, 0, 0, 0}, 0, 0, 6, 4, 0, 0, {"......", ".##...", ".##...", "......"}},
      {{0, 0}, {1, 1}, {0, 0, 0, 0}, 3, 1, 2, 2, -1, -1, {"......", "...##.", "...##.", "......"}},
      {{0, 0}, {0, 0}, {0, 0, 0, 0}, 3, 2, 6, 6, -1, 0, {"......", "......", "....##", "....##"}},  // outside source
                                                                                                    // not read
      {{0, 0}, {0, 0}, {0, 0, 4, 3}, 2, 2, 2, 2, 0, 0, {"......", "......", "..##..", "......"}},
      {{2, 0}, {0, 0}, {0, 0, 3, 4}, 0, 0, 2, 2, 0, 0, {"..#...", "..#...", "......", "......"}},
      {{0, 0}, {0, 0}, {0, 0, 0, 0}, 0, 0, -2, 2, 0, 0, {"......", "......", "......", "......"}},
  };
  for (const auto& c : cases) {
    TestDib src(2, 2, 24);
    const RECT all{0, 0, 2, 2};
    // Has to come before the source origin is set; with origin (1, 1) this rectangle would reach
    // only one of the four pixels.
    FillRect(src.dc(), &all, Stock(WHITE_BRUSH));
    TestDib dst(6, 4, 32);
    SetViewportOrgEx(dst.dc(), c.dstOrg.x, c.dstOrg.y, nullptr);
    SetViewportOrgEx(src.dc(), c.srcOrg.x, c.srcOrg.y, nullptr);
    if (!IsRectEmpty(&c.clip)) {
      HRGN rgn = CreateRectRgnIndirect(&c.clip);
      SelectClipRgn(dst.dc(), rgn);
      DeleteObject(rgn);
    }
    EXPECT_TRUE(BitBlt(dst.dc(), c.x, c.y, c.cx, c.cy, src.dc(), c.x1, c.y1, SRCCOPY));
    EXPECT_EQ(Marks(dst, 6, 4), c.expected) << c.x << "," << c.y;
  }
}

TEST(GdiDraw, OverlappingBitBltWithinOneBitmap) {
  for (int bpp : {16, 24, 32}) {
    TestDib dib(4, 4, bpp);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) dib.SetRaw(x, y, static_cast<uint32_t>(1 + x + 4 * y));
    // Row 1 is both written and still needed as the source of row 2, so a plain top-to-bottom copy
    // would spread row 0 downwards.
    ASSERT_TRUE(BitBlt(dib.dc(), 1, 1, 3, 3, dib.dc(), 0, 0, SRCCOPY));  // down and right
    for (int y = 1; y < 4; ++y)
      for (int x = 1; x < 4; ++x) EXPECT_EQ(dib.Raw(x, y), static_cast<uint32_t>(x + 4 * (y - 1))) << bpp;
    ASSERT_TRUE(BitBlt(dib.dc(), 0, 0, 3, 3, dib.dc(), 1, 1, SRCCOPY));  // back up and left
    // Pixel (0, 0) comes back from (1, 1) as 1, and (2, 2) from (3, 3) as 3 + 4 * 2 = 11.
    EXPECT_EQ(dib.Raw(0, 0), 1u) << bpp;
    EXPECT_EQ(dib.Raw(2, 2), 11u) << bpp;
    for (int x = 0; x < 4; ++x) dib.SetRaw(x, 3, static_cast<uint32_t>(20 + x));
    // The row 20, 21, 22, 23 becomes 20, 20, 21, 22; the next copy puts the last value, 22, into
    // column 0. That gives 19 + x for the other columns.
    ASSERT_TRUE(BitBlt(dib.dc(), 1, 3, 3, 1, dib.dc(), 0, 3, SRCCOPY));  // within one row, rightwards
    ASSERT_TRUE(BitBlt(dib.dc(), 0, 3, 1, 1, dib.dc(), 3, 3, SRCCOPY));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.Raw(x, 3), static_cast<uint32_t>(x ? 19 + x : 22)) << bpp << " x " << x;
  }
}

// Rows long enough for the vectorised loops, with alpha set in the source:
// alpha is cleared, NOTSRCCOPY inverts the colour bits only, and rows that
// overlap by a few pixels either way read every source pixel before it is
// overwritten.
TEST(GdiDraw, WideThirtyTwoBitRowsClearAlphaAndOverlapSafely) {
  // Not a multiple of 4 or 8, and neither is the 57 used for the overlapping copies, so a loop
  // that takes pixels in such groups has some left over.
  constexpr int kW = 67;
  for (DWORD rop : {SRCCOPY, NOTSRCCOPY}) {
    const uint32_t flip = rop == NOTSRCCOPY ? 0x00FFFFFFu : 0u;
    // Sets alpha to 0xA0 and gives neighbouring pixels different colours; x * 977 + y * 31 stays
    // far below 24 bits here, so it never reaches the alpha byte. Expected pixels are computed
    // from this function because an overlapping copy overwrites its own source.
    auto value = [](int x, int y) { return 0xA0000000u | static_cast<uint32_t>(x * 977 + y * 31); };
    for (int shift : {-5, -1, 1, 5, 0}) {
      // Ten spare columns leave room for the shifts: 57 pixels from column 5 end at column 67 at
      // most when moved by 5, within the 77 available.
      TestDib dib(kW + 10, 2, 32);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kW + 10; ++x) dib.SetRaw(x, y, value(x, y));
      ASSERT_TRUE(BitBlt(dib.dc(), 5 + shift, 0, kW - 10, 2, dib.dc(), 5, 0, rop));
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kW - 10; ++x)
          ASSERT_EQ(dib.Raw(5 + shift + x, y), (value(5 + x, y) & 0x00FFFFFFu) ^ flip) << shift << " x " << x;
    }
    TestDib src(kW, 3, 32), dst(kW, 3, 32);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < kW; ++x) src.SetRaw(x, y, value(x, y));
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, kW, 3, src.dc(), 0, 0, rop));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < kW; ++x) ASSERT_EQ(dst.Raw(x, y), (value(x, y) & 0x00FFFFFFu) ^ flip) << x;
  }
}

TEST(GdiDraw, BitBltRefusals) {
  TestDib a(2, 2, 32);
  EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 1, 1, a.dc(), 0, 0, PATCOPY));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, a.dc(), 0, 0, SRCCOPY));
  // Adding such positions and sizes would overflow 32 bits. Nothing of the target lies inside the
  // bitmap, so the call has nothing to copy and succeeds.
  EXPECT_TRUE(BitBlt(a.dc(), INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, a.dc(), INT32_MIN, INT32_MIN, SRCCOPY));
}

TEST(GdiDraw, PixelsOutsideTheClip) {
  TestDib dib(3, 3, 24);
  // Covers the single pixel (1, 1), since the right and bottom edges are exclusive.
  HRGN rgn = CreateRectRgn(1, 1, 2, 2);
  SelectClipRgn(dib.dc(), rgn);
  DeleteObject(rgn);
  EXPECT_EQ(SetPixel(dib.dc(), 0, 0, RGB(9, 9, 9)), static_cast<COLORREF>(-1));
  // Reading is clipped as well: the pixel exists in the bitmap but cannot be read from outside the
  // region.
  EXPECT_EQ(GetPixel(dib.dc(), 0, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(dib.dc(), 1, 1, RGB(9, 8, 7)), RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(dib.dc(), 1, 1), RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(dib.dc(), 3, 1), CLR_INVALID);
  EXPECT_TRUE(GdiFlush());
}

}  // namespace
