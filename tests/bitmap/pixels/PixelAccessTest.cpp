/*
 * Checks how a single pixel moves between memory and its four channel values. A pixel format
 * describes the layout and both directions follow it, so the cases feed known bytes or channels
 * through one direction and compare the outcome. Formats without pixels or with shifts outside a
 * 32-bit word are expected to give zeros and leave memory alone.
 */
#include <gtest/gtest.h>

#include "bitmap/pixels/KivPixelAccess.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

TEST(PixelFormat, PredefinedFormatsAndStride) {
  EXPECT_TRUE(IsSamePixelFormat(GetPredefinedPixelFormat(16), g_PixelFormat16));
  EXPECT_TRUE(IsSamePixelFormat(GetPredefinedPixelFormat(24), g_PixelFormat24));
  EXPECT_TRUE(IsSamePixelFormat(GetPredefinedPixelFormat(32), g_PixelFormat32));
  // Eight bits has no predefined format, so the result equals the value-initialised one.
  EXPECT_TRUE(IsSamePixelFormat(GetPredefinedPixelFormat(8), SPixelFormat{}));
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes, hence 12, and 3
  // of 16 bits take 6, hence 8.
  EXPECT_EQ(CalcImageStride(3, 24), 12);
  EXPECT_EQ(CalcImageStride(3, 16), 8);
  EXPECT_EQ(CalcImageStride(1, 32), 4);
  EXPECT_EQ(ClassifyPixelFormat(g_PixelFormat32), PIXEL_KIND_32);
  EXPECT_EQ(ClassifyPixelFormat(g_PixelFormat24), PIXEL_KIND_24);
  EXPECT_EQ(ClassifyPixelFormat(g_PixelFormat16), PIXEL_KIND_OTHER);
  SPixelFormat almost32 = g_PixelFormat32;
  almost32.m_nShift[3] = 23;  // one word off: not the 32-bit format
  EXPECT_EQ(ClassifyPixelFormat(almost32), PIXEL_KIND_OTHER);
}

TEST(PixelAccess, SixteenBitChannelsWidenWithLowBitsZero) {
  const BYTE white[2] = {0xFF, 0xFF};
  // Five, six and five bits are shifted up and the gap stays zero, so full channels read 31 << 3 =
  // 248 and 63 << 2 = 252. The format stores no alpha, which reads 0.
  EXPECT_EQ(UnpackPixelChannels(g_PixelFormat16, white), (PixelChannels{248, 252, 248, 0}));
  BYTE packed[2] = {0, 0};
  PackPixelChannels(g_PixelFormat16, PixelChannels{0xFF, 0, 0, 0xFF}, packed);
  EXPECT_EQ(packed[0] | packed[1] << 8, 0x001F);
  // One bit per channel shows the positions: 0x08 >> 3 = 1 at bit 0, 0x04 >> 2 = 1 at bit 5, and
  // 0x80 >> 3 = 16 at bit 11, which is 0x8000.
  PackPixelChannels(g_PixelFormat16, PixelChannels{0x08, 0x04, 0x80, 0}, packed);
  EXPECT_EQ(packed[0] | packed[1] << 8, 0x8000 | 0x0020 | 0x0001);
}

TEST(PixelAccess, TwentyFourAndThirtyTwoBits) {
  const BYTE px[4] = {1, 2, 3, 4};
  EXPECT_EQ(UnpackPixelChannels(g_PixelFormat24, px), (PixelChannels{1, 2, 3, 0}));
  EXPECT_EQ(UnpackPixelChannels(g_PixelFormat32, px), (PixelChannels{1, 2, 3, 4}));
  BYTE out[4] = {9, 9, 9, 9};
  PackPixelChannels(g_PixelFormat24, PixelChannels{5, 6, 7, 8}, out);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(out[2], 7);
  EXPECT_EQ(out[3], 9);  // three bytes written, alpha dropped
}

TEST(PixelAccess, FormatWithoutPixelsReadsZeroAndWritesNothing) {
  const SPixelFormat none{};
  const BYTE px[4] = {0xAA, 0xBB, 0xCC, 0xDD};
  EXPECT_EQ(UnpackPixelChannels(none, px), (PixelChannels{0, 0, 0, 0}));
  BYTE out[4] = {1, 2, 3, 4};
  PackPixelChannels(none, PixelChannels{9, 9, 9, 9}, out);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[3], 4);
}

TEST(PixelAccess, OversizedShiftsAndDepthsAreHarmless) {
  SPixelFormat odd = g_PixelFormat32;
  // Shifting a 32-bit word by 40 is undefined in C++, so such counts have to be caught before the
  // shift; the channel then reads 0 although every source bit is set.
  odd.m_nShift[0] = 40;
  odd.m_nShift[1] = -40;
  const BYTE px[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  const PixelChannels c = UnpackPixelChannels(odd, px);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 0);
  odd.m_nBpp = 64;  // more than one 32-bit word: no pixels
  EXPECT_EQ(GetPixelBytes(odd), 0);
}

}  // namespace
}  // namespace kiv::test
