// BitBlt between 32-bit DIBs over rows of every narrow width and a few wide
// ones, at every alignment within four pixels: each copied pixel is the
// source's with alpha cleared (inverted for NOTSRCCOPY), and no pixel
// beside the copied rows changes. Also within one DIB, shifted by one pixel
// each way, where source and destination rows overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Gdi.h"
#include "tests/platform/support/GdiTestUtil.h"

namespace kiv::test {
namespace {

constexpr int kWidth = 48, kHeight = 6;
constexpr uint32_t kUntouched = 0xA5123456u;

// A 32-bit top-down DIB whose rows lie end to end.
struct Dib32 : TestDib {
  Dib32() : TestDib(kWidth, kHeight, 32) {}
  uint32_t* Bits() const { return reinterpret_cast<uint32_t*>(bits()); }
  uint32_t At(int x, int y) const { return Raw(x, y); }
  std::vector<uint32_t> Pixels() const { return {Bits(), Bits() + kWidth * kHeight}; }
  void Pattern() {
    for (uint32_t i = 0; i < kWidth * kHeight; ++i) Bits()[i] = 0xFF000000u ^ (i * 2654435761u);
  }
};

uint32_t Copied(uint32_t src, DWORD rop) { return (src & 0x00FFFFFFu) ^ (rop == NOTSRCCOPY ? 0x00FFFFFFu : 0u); }

TEST(BlitRows, EveryNarrowWidthAndAlignmentBetweenDibs) {
  Dib32 src, dst;
  src.Pattern();
  std::vector<int> widths;
  for (int w = 1; w <= 20; ++w) widths.push_back(w);
  widths.insert(widths.end(), {31, 33, 40});
  for (const DWORD rop : {SRCCOPY, NOTSRCCOPY})
    for (const int w : widths)
      for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(testing::Message() << "rop " << rop << " width " << w << " at " << x);
        std::fill(dst.Bits(), dst.Bits() + kWidth * kHeight, kUntouched);
        // Rows 1 and 2 from the source's rows 3 and 4, shifted by 5 - x pixels.
        ASSERT_TRUE(BitBlt(dst.dc(), x, 1, w, 2, src.dc(), 5, 3, rop));
        int nWrong = 0;
        for (int y = 0; y < kHeight; ++y)
          for (int i = 0; i < kWidth; ++i) {
            const bool bCopied = y >= 1 && y < 3 && i >= x && i < x + w;
            const uint32_t want = bCopied ? Copied(src.At(i - x + 5, y + 2), rop) : kUntouched;
            nWrong += dst.At(i, y) != want;
          }
        EXPECT_EQ(nWrong, 0);
      }
}

TEST(BlitRows, NarrowRowsWithinOneDibShiftedByOnePixel) {
  Dib32 dib;
  for (const int shift : {-1, 1})
    for (const int w : {1, 3, 4, 7, 8, 9, 16, 17})
      for (const DWORD rop : {SRCCOPY, NOTSRCCOPY}) {
        SCOPED_TRACE(testing::Message() << "shift " << shift << " width " << w << " rop " << rop);
        dib.Pattern();
        const std::vector<uint32_t> before = dib.Pixels();
        ASSERT_TRUE(BitBlt(dib.dc(), 10 + shift, 2, w, 3, dib.dc(), 10, 2, rop));
        int nWrong = 0;
        for (int y = 0; y < kHeight; ++y)
          for (int i = 0; i < kWidth; ++i) {
            const bool bCopied = y >= 2 && y < 5 && i >= 10 + shift && i < 10 + shift + w;
            const uint32_t old = before[y * kWidth + i];
            const uint32_t want = bCopied ? Copied(before[y * kWidth + i - shift], rop) : old;
            nWrong += dib.At(i, y) != want;
          }
        EXPECT_EQ(nWrong, 0);
      }
}

}  // namespace
}  // namespace kiv::test
