/*
 * Tests CreateDIBSection from the header down to the bytes: row stride, pixel layout, channel
 * masks, refused input, what GetObjectW reports, and the zero fill of new memory. Tables of cases
 * drive several of the tests. Where pixels are drawn, the bitmap is selected into a DC, directly
 * or through TestDib, and the result seen through GDI is compared with the raw buffer. The last
 * test covers CDibWithoutZeroFill, a scoped switch that acts on the calling thread only, and then
 * checks that normal zero filling is back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Base.h"
#include "platform/Gdi.h"
#include "platform/gdi/DibZeroFill.h"
#include "tests/platform/support/GdiTestUtil.h"

namespace {

using kiv::test::DibInfo;
using kiv::test::TestDib;

// Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits need 9 bytes and take 12, and 33
// pixels at 1 bit need 5 bytes and take 8.
TEST(DibSection, StrideAndSizeTable) {
  struct Case {
    LONG width, height;
    WORD bpp;
    LONG stride;
  } cases[] = {
      {1, 1, 32, 4},  {3, 1, 24, 12}, {3, 1, 16, 8}, {1, 1, 16, 4}, {2, 1, 16, 4}, {5, 2, 24, 16},
      {4, 3, 24, 12}, {7, 1, 32, 28}, {1, 1, 8, 4},  {5, 1, 8, 8},  {33, 1, 1, 8},
  };
  for (const auto& c : cases) {
    // The negative height asks for top-down rows. The BITMAP part reports the height as positive,
    // while the header part keeps the sign.
    const BITMAPINFO bmi = DibInfo(c.width, -c.height, c.bpp);
    void* pv = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_NE(h, nullptr) << c.width << "x" << c.bpp;
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectW(h, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride) << c.width << "x" << c.bpp;
    EXPECT_EQ(ds.dsBm.bmWidth, c.width);
    EXPECT_EQ(ds.dsBm.bmHeight, c.height);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bpp);
    EXPECT_EQ(ds.dsBm.bmBits, pv);
    // The image size includes the row padding: 5 by 2 at 24 bits is 16 * 2 = 32 bytes, not 30.
    EXPECT_EQ(ds.dsBmih.biSizeImage, static_cast<DWORD>(c.stride * c.height));
    EXPECT_EQ(ds.dsBmih.biHeight, -c.height);  // keeps its orientation
    const auto* p = static_cast<const BYTE*>(pv);
    for (LONG i = 0; i < c.stride * c.height; ++i) ASSERT_EQ(p[i], 0) << "not zero-filled at " << i;
    EXPECT_TRUE(DeleteObject(h));
  }
}

TEST(DibSection, PixelLayoutOfEachDepthAndOrientation) {
  // One white pixel set at (1, 0) through GDI lands at byte offset x * bpp/8
  // of the top row: buffer row 0 top-down, the last buffer row bottom-up.
  struct Case {
    int bpp;
    bool topDown;
    uint32_t raw;
  } cases[] = {{16, true, 0xFFFF},    {16, false, 0xFFFF},    {24, true, 0xFFFFFF},
               {24, false, 0xFFFFFF}, {32, true, 0x00FFFFFF}, {32, false, 0x00FFFFFF}};
  for (const auto& c : cases) {
    TestDib dib(3, 2, c.bpp, c.topDown);
    ASSERT_NE(SetPixel(dib.dc(), 1, 0, RGB(255, 255, 255)), static_cast<COLORREF>(-1));
    const int topRow = c.topDown ? 0 : 1;
    // Starts at zero because only 2 or 3 of its 4 bytes are copied at 16 and 24 bits.
    uint32_t v = 0;
    // For 24 bits bottom-up the stride is 12 and the top row is buffer row 1, so the pixel starts
    // at byte 12 + 3 = 15.
    std::memcpy(&v, dib.bits() + topRow * dib.stride() + c.bpp / 8, c.bpp / 8);
    EXPECT_EQ(v, c.raw) << c.bpp << (c.topDown ? " top-down" : " bottom-up");
    EXPECT_EQ(dib.Raw(0, 0), 0u);
    EXPECT_EQ(dib.Raw(1, 1), 0u);
  }
}

TEST(DibSection, SixteenBitsAre565WithRgbAndBitfields) {
  // 0xF800 red, 0x07E0 green, 0x001F blue: with BI_RGB as with BI_BITFIELDS.
  struct Case {
    COLORREF color;
    uint32_t raw;
    // The colour after a trip through 16 bits: 255 keeps its top 5 bits, 31, and comes back as 31
    // * 8 = 248; green keeps 6 bits, 63, and comes back as 63 * 4 = 252.
    COLORREF readBack;
  } cases[] = {{RGB(255, 0, 0), 0xF800, RGB(248, 0, 0)},
               {RGB(0, 255, 0), 0x07E0, RGB(0, 252, 0)},
               {RGB(0, 0, 255), 0x001F, RGB(0, 0, 248)},
               {RGB(255, 255, 255), 0xFFFF, RGB(248, 252, 248)}};
  BITMAPINFO bmi[2] = {DibInfo(1, -1, 16), DibInfo(1, -1, 16, BI_BITFIELDS)};
  struct {
    BITMAPINFOHEADER h;
    // BI_BITFIELDS expects three masks right after the header. BITMAPINFO has room for a single
    // colour entry, so this struct provides the storage and is passed through a cast.
    DWORD masks[3];
  } withMasks{bmi[1].bmiHeader, {0xF800, 0x07E0, 0x001F}};
  const BITMAPINFO* infos[2] = {&bmi[0], reinterpret_cast<const BITMAPINFO*>(&withMasks)};
  for (const BITMAPINFO* pInfo : infos) {
    void* pv = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_NE(h, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, h);
    for (const auto& c : cases) {
      // SetPixel returns the colour actually stored, not the one asked for.
      EXPECT_EQ(SetPixel(dc, 0, 0, c.color), c.readBack);
      EXPECT_EQ(*static_cast<uint16_t*>(pv), c.raw);
      EXPECT_EQ(GetPixel(dc, 0, 0), c.readBack);
    }
    DIBSECTION ds{};
    GetObjectW(h, sizeof ds, &ds);
    EXPECT_EQ(ds.dsBitfields[0], 0xF800u);
    EXPECT_EQ(ds.dsBitfields[1], 0x07E0u);
    EXPECT_EQ(ds.dsBitfields[2], 0x001Fu);
    // The bitmap must leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(h);
  }
}

TEST(DibSection, RefusesBadHeadersAndSizesBeforeAllocating) {
  auto header = [](LONG w, LONG h, WORD bpp) { return DibInfo(w, h, bpp); };
  struct Case {
    const char* what;
    BITMAPINFO bmi;
    // Sizes beyond 32 bits count as bad parameters, as does a height of INT32_MIN, which cannot be
    // negated. 30000 * 4 * 30000 = 3,600,000,000 still fits in 32 unsigned bits, so that case
    // fails with the memory error instead.
    DWORD error;
  } cases[] = {
      {"zero width", header(0, 10, 32), ERROR_INVALID_PARAMETER},
      {"negative width", header(-5, 10, 32), ERROR_INVALID_PARAMETER},
      {"zero height", header(10, 0, 32), ERROR_INVALID_PARAMETER},
      {"most negative height", header(10, INT32_MIN, 32), ERROR_INVALID_PARAMETER},
      {"12 bits", header(10, 10, 12), ERROR_INVALID_PARAMETER},
      {"0 bits", header(10, 10, 0), ERROR_INVALID_PARAMETER},
      {"stride over 32 bits", header(INT32_MAX, 1, 32), ERROR_INVALID_PARAMETER},
      {"size over 32 bits", header(100000, -100000, 32), ERROR_INVALID_PARAMETER},
      {"3.6 GB", header(30000, -30000, 32), ERROR_NOT_ENOUGH_MEMORY},
  };
  for (auto& c : cases) {
    // Not null at the start, so the check below proves that the failing call itself cleared the
    // pointer.
    void* pv = reinterpret_cast<void*>(1);
    // Clears the code left by the previous case, which could otherwise satisfy the next check.
    SetLastError(0);
    EXPECT_EQ(CreateDIBSection(nullptr, &c.bmi, DIB_RGB_COLORS, &pv, nullptr, 0), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(pv, nullptr) << c.what;
  }
  BITMAPINFO planes = header(4, 4, 32);
  planes.bmiHeader.biPlanes = 2;
  BITMAPINFO small = header(4, 4, 32);
  // Shorter than the 40 bytes of a BITMAPINFOHEADER.
  small.bmiHeader.biSize = 12;
  BITMAPINFO rle = header(4, 4, 8);
  rle.bmiHeader.biCompression = BI_RLE8;
  const BITMAPINFO good = header(4, 4, 32);
  // Each call departs from a valid one in a single point. The last two pass the good header, so
  // the palette usage or the section handle alone causes the refusal.
  struct {
    const BITMAPINFO* bmi;
    UINT usage;
    HANDLE section;
  } calls[] = {{&planes, DIB_RGB_COLORS, nullptr}, {&small, DIB_RGB_COLORS, nullptr},
               {&rle, DIB_RGB_COLORS, nullptr},    {nullptr, DIB_RGB_COLORS, nullptr},
               {&good, DIB_PAL_COLORS, nullptr},   {&good, DIB_RGB_COLORS, reinterpret_cast<HANDLE>(8)}};
  for (const auto& c : calls) {
    SetLastError(0);
    EXPECT_EQ(CreateDIBSection(nullptr, c.bmi, c.usage, nullptr, c.section, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

TEST(DibSection, BitfieldsOnlyWithTheLayoutInUse) {
  struct {
    BITMAPINFOHEADER h;
    DWORD masks[3];
  } info{DibInfo(2, 2, 16, BI_BITFIELDS).bmiHeader, {0x7C00, 0x03E0, 0x001F}};  // 5-5-5
  const auto* pInfo = reinterpret_cast<const BITMAPINFO*>(&info);
  EXPECT_EQ(CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  // pInfo points at info, so these edits change what the next call reads. The 8-8-8 masks are
  // accepted at 32 bits, yet the same masks are refused at 24.
  info.h.biBitCount = 32;
  info.masks[0] = 0x00FF0000;
  info.masks[1] = 0x0000FF00;
  info.masks[2] = 0x000000FF;
  HBITMAP h = CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, nullptr, nullptr, 0);
  EXPECT_NE(h, nullptr);
  DeleteObject(h);
  info.h.biBitCount = 24;
  EXPECT_EQ(CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(DibSection, GetObjectSizesAndBuffers) {
  TestDib dib(4, 4, 24);
  // Without a buffer the call returns the size that a full answer needs.
  EXPECT_EQ(GetObjectW(dib.bitmap(), 0, nullptr), static_cast<int>(sizeof(DIBSECTION)));
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(dib.bitmap(), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidthBytes, 12);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmBits, dib.bits());
  char tiny[4];
  // A buffer too small for a BITMAP gets 0 rather than a partial copy.
  EXPECT_EQ(GetObjectW(dib.bitmap(), sizeof tiny, tiny), 0);
  EXPECT_EQ(GetObjectType(dib.bitmap()), OBJ_BITMAP);
}

TEST(DibSection, PaletteDepthsAreAllocatedButNotDrawn) {
  TestDib dib(4, 4, 8);
  ASSERT_NE(dib.bitmap(), nullptr);
  RECT rc{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dib.dc(), &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(dib.Raw(0, 0), 0u);
}

}  // namespace

namespace {

// What the allocator hands out next may hold old bytes.
void LeaveDirtyMemory(size_t nBytes) {
  void* p = std::malloc(nBytes);
  std::memset(p, 0xAB, nBytes);
  std::free(p);
}

TEST(DibSection, SkippingTheZeroFillLastsForTheScopeAndThreadOnly) {
  using kiv::platform::CDibWithoutZeroFill;
  using kiv::platform::IsDibZeroFillSkipped;
  EXPECT_FALSE(IsDibZeroFillSkipped());
  {
    const CDibWithoutZeroFill outer;
    {
      const CDibWithoutZeroFill inner;
      EXPECT_TRUE(IsDibZeroFillSkipped());
    }
    // The end of the inner scope must bring back the earlier setting, not switch skipping off,
    // since outer is still alive.
    EXPECT_TRUE(IsDibZeroFillSkipped());
    // Starts as true, so a false can only have come from the thread.
    bool bOther = true;
    std::thread([&] { bOther = IsDibZeroFillSkipped(); }).join();
    EXPECT_FALSE(bOther);
  }
  EXPECT_FALSE(IsDibZeroFillSkipped());
  // 4096 bytes, the size of the bitmap below, so that the allocator may hand this block out again
  // and a missing fill would show as 0xAB.
  LeaveDirtyMemory(64 * 16 * 4);
  const BITMAPINFO bmi = DibInfo(64, -16, 32);
  void* pv = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
  ASSERT_NE(h, nullptr);
  const auto* p = static_cast<const BYTE*>(pv);
  for (int i = 0; i < 64 * 16 * 4; ++i) ASSERT_EQ(p[i], 0) << "not zero-filled at " << i;
  EXPECT_TRUE(DeleteObject(h));
}

}  // namespace
