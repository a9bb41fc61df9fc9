// Equal-size blends of every format pair, operation and edge alpha against the model.

#include <gtest/gtest.h>

#include "bitmap/pixels/KivBlendRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

const BYTE kAlphas[] = {0, 1, 127, 128, 254, 255};
// Mask colours: black, a grey every format can hold, and one with odd channels; their alpha must not matter.
const DWORD kMaskColors[] = {0x00000000u, 0x12808080u, 0xFFFF01FEu};

class BlendRoutineTable : public ::testing::TestWithParam<PairCase> {
 protected:
  void Check(ModelImage des, const RECT& rcDes, const ModelImage& src, const RECT& rcSrc, const BlendInfo& bi) {
    ModelImage expected = des;
    ModelBlendRect(expected, rcDes, src, rcSrc, bi);
    ASSERT_EQ(BlendImageRect(&des.info, des.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc, &bi), S_OK);
    ASSERT_TRUE(SameImage(expected, des)) << "operation " << bi.m_eBlendOperation << ", alpha " << int(bi.m_nAlpha)
                                          << ", mask 0x" << std::hex << bi.m_MaskColor;
  }

  ScopedSimdLevel m_Level{GetParam().level};
};

TEST_P(BlendRoutineTable, EdgeValuesMatchModel) {
  std::mt19937 rng(11);
  ModelImage src = MakeImage(GetParam().src, kEdgeGridWidth + 6, kEdgeGridHeight + 4, rng);
  ModelImage des = MakeImage(GetParam().des, kEdgeGridWidth + 4, kEdgeGridHeight + 3, rng);
  WriteEdgeGrid(src, 3, 2, false);
  WriteEdgeGrid(des, 2, 1, true);
  const RECT rcSrc = {3, 2, 3 + kEdgeGridWidth, 2 + kEdgeGridHeight};
  const RECT rcDes = {2, 1, 2 + kEdgeGridWidth, 1 + kEdgeGridHeight};
  for (int32_t op : kOperations) {
    for (BYTE alpha : kAlphas) {
      for (DWORD mask : kMaskColors) {
        if (op != BLENDOP_MASK && mask != kMaskColors[0]) continue;
        Check(des, rcDes, src, rcSrc, BlendInfo{static_cast<BlendOperation>(op), alpha, mask});
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_P(BlendRoutineTable, RandomPixelsMatchModel) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 rng(seed);
    const ModelImage src = MakeImage(GetParam().src, 71, 13, rng);
    const ModelImage des = MakeImage(GetParam().des, 67, 11, rng);
    // Odd offsets and a width that leaves a tail after every vector width.
    const RECT rcSrc = {static_cast<LONG>(seed), 2, static_cast<LONG>(seed) + 61, 11};
    const RECT rcDes = {5, 1, 66, 10};
    const BYTE randomAlpha = static_cast<BYTE>(rng());
    for (int32_t op : kOperations) {
      for (BYTE alpha : {BYTE(0), BYTE(128), BYTE(255), randomAlpha}) {
        const Px key = ModelUnpack(src.info.m_PixelFormat, src.At(rcSrc.left + 3, rcSrc.top));
        const DWORD mask = DWORD(key.b) | DWORD(key.g) << 8 | DWORD(key.r) << 16 | 0x5A000000u;
        Check(des, rcDes, src, rcSrc, BlendInfo{static_cast<BlendOperation>(op), alpha, mask});
        if (HasFatalFailure()) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, BlendRoutineTable, ::testing::ValuesIn(AllPairs()), PairName);

// Rows without padding are copied as one block.
TEST(BlendCopy, TightlyPackedImages) {
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    ScopedSimdLevel scoped(level);
    std::mt19937 rng(23);
    for (Fmt fmt : {Fmt::F24, Fmt::F32}) {
      const ModelImage src = MakeImage(fmt, 64, 9, rng, 0);
      const ModelImage des = MakeImage(fmt, 64, 9, rng, 0);
      for (const RECT& rc : {RECT{0, 0, 64, 9}, RECT{0, 2, 64, 7}, RECT{1, 2, 64, 7}}) {
        const BlendInfo bi{BLENDOP_COPY, 255, 0};
        ModelImage expected = des, actual = des;
        ModelBlendRect(expected, rc, src, rc, bi);
        ASSERT_EQ(BlendImageRect(&actual.info, actual.bytes.data(), &rc, &src.info, src.bytes.data(), &rc, &bi), S_OK);
        EXPECT_TRUE(SameImage(expected, actual)) << FmtName(fmt) << " left " << rc.left << " top " << rc.top;
      }
    }
  }
}

// Narrow copies, as scattered small boxes make, of every width from one
// pixel to past the widths copied row by row inline, into a padded image
// and into one packed to the rectangle's width: the pixels beside the
// rectangle and the row padding stay as they were.
TEST(BlendCopy, NarrowRowsOfEveryWidth) {
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    ScopedSimdLevel scoped(level);
    std::mt19937 rng(29);
    for (Fmt fmt : {Fmt::F16, Fmt::F24, Fmt::F32}) {
      const ModelImage src = MakeImage(fmt, 40, 5, rng);
      for (LONG w = 1; w <= 34; ++w) {
        for (const bool bPacked : {false, true}) {
          const ModelImage des = bPacked ? MakeImage(fmt, w, 4, rng, 0) : MakeImage(fmt, 39, 4, rng);
          const LONG x = bPacked ? 0 : 3;
          const RECT rcDes = {x, 1, x + w, 4}, rcSrc = {5, 2, 5 + w, 5};
          const BlendInfo bi{BLENDOP_COPY, 255, 0};
          ModelImage expected = des, actual = des;
          ModelBlendRect(expected, rcDes, src, rcSrc, bi);
          ASSERT_EQ(BlendImageRect(&actual.info, actual.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc, &bi),
                    S_OK);
          ASSERT_TRUE(SameImage(expected, actual)) << FmtName(fmt) << " width " << w << " packed " << bPacked;
        }
      }
    }
  }
}

// Interface-like sources: runs of transparent, opaque and anti-aliased
// pixels, long enough for the vector kernels to skip or copy whole blocks and
// broken at every offset; every width up to past two blocks, so that each
// row ends in every tail length.
TEST(BlendRuns, NormalAndLayerOverRunsMatchModel) {
  constexpr LONG kWidth = 76, kHeight = 12;
  std::mt19937 rng(31);
  ModelImage src = MakeImage(Fmt::F32, kWidth + 3, kHeight, rng);
  for (LONG y = 0; y < kHeight; ++y) {
    for (LONG x = 0; x < kWidth + 3;) {
      const LONG nRun = (y < 8 ? 1 : 32) + static_cast<LONG>(rng() % (y < 4 ? 6 : 48));
      const unsigned nKind = rng() % 3;
      for (LONG k = 0; k < nRun && x < kWidth + 3; ++k, ++x)
        src.At(x, y)[3] = nKind == 0 ? 0 : nKind == 1 ? 255 : static_cast<BYTE>(rng());
    }
  }
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    ScopedSimdLevel scoped(level);
    for (Fmt desFmt : {Fmt::F32, Fmt::F24}) {
      const ModelImage des = MakeImage(desFmt, kWidth, kHeight, rng);
      for (BlendOperation op : {BLENDOP_ALPHABLEND_NORMAL, BLENDOP_ALPHABLEND_LAYER}) {
        for (BYTE alpha : {BYTE(255), BYTE(200), BYTE(1)}) {
          for (LONG nWidth = 1; nWidth <= kWidth; ++nWidth) {
            const LONG nSrcLeft = nWidth % 4;
            const RECT rcDes = {0, 0, nWidth, kHeight}, rcSrc = {nSrcLeft, 0, nSrcLeft + nWidth, kHeight};
            const BlendInfo bi{op, alpha, 0};
            ModelImage expected = des, actual = des;
            ModelBlendRect(expected, rcDes, src, rcSrc, bi);
            ASSERT_EQ(
                BlendImageRect(&actual.info, actual.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc, &bi),
                S_OK);
            ASSERT_TRUE(SameImage(expected, actual)) << SimdLevelName(level) << " " << FmtName(desFmt) << " operation "
                                                     << op << " alpha " << int(alpha) << " width " << nWidth;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kiv::test
