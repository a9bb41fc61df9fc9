// Region fills of every destination format, operation, alpha and edge colour against the model.

#include <gtest/gtest.h>

#include "bitmap/pixels/KivFillRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

struct FillCase {
  PixelSimdLevel level;
  Fmt des;
};

std::vector<FillCase> AllFills() {
  std::vector<FillCase> cases;
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    for (Fmt des : {Fmt::F16, Fmt::F24, Fmt::F32, Fmt::None8}) cases.push_back({level, des});
  }
  return cases;
}

std::string FillName(const ::testing::TestParamInfo<FillCase>& info) {
  return SimdLevelName(info.param.level) + "_Des" + FmtName(info.param.des);
}

class FillRoutineTable : public ::testing::TestWithParam<FillCase> {
 protected:
  ScopedSimdLevel m_Level{GetParam().level};
};

TEST_P(FillRoutineTable, MatchesModel) {
  std::mt19937 rng(21);
  ModelImage des = MakeImage(GetParam().des, kEdgeGridWidth + 4, kEdgeGridHeight + 2, rng);
  WriteEdgeGrid(des, 1, 1, true);
  // The destination grid holds every edge colour over every edge alpha; a
  // single row and a single column add the tails of the vector paths.
  const RECT rects[] = {{1, 1, 1 + kEdgeGridWidth, 1 + kEdgeGridHeight}, {0, 5, 219, 6}, {7, 0, 8, 38}};
  std::vector<DWORD> colors;
  for (int a : kEdgeValues) {
    for (int c : {77, 130}) {  // colours of mixed edge values
      colors.push_back(DWORD(kEdgeValues[c % 6]) | DWORD(kEdgeValues[(c / 6) % 6]) << 8 |
                       DWORD(kEdgeValues[c / 36]) << 16 | DWORD(a) << 24);
    }
  }
  for (int32_t op = -1; op <= 8; ++op) {
    for (BYTE alpha : {BYTE(0), BYTE(1), BYTE(127), BYTE(128), BYTE(254), BYTE(255)}) {
      for (DWORD color : colors) {
        for (const RECT& rc : rects) {
          const BlendInfo bi{static_cast<BlendOperation>(op), alpha, 0x00FE0180u};
          ModelImage expected = des, actual = des;
          ModelFillRect(expected, rc, color, bi);
          ASSERT_EQ(FillImageRect(&actual.info, actual.bytes.data(), &rc, &color, &bi), S_OK);
          ASSERT_TRUE(SameImage(expected, actual))
              << "operation " << op << ", alpha " << int(alpha) << ", colour 0x" << std::hex << color;
        }
      }
    }
  }
}

// Narrow fills, as scattered small boxes make, of every width from one
// pixel to past the widths stored inline, in a padded image and in one
// packed to the rectangle's width (its rows one run).
TEST_P(FillRoutineTable, NarrowRectsOfEveryWidth) {
  std::mt19937 rng(31);
  const DWORD color = 0x80FE0102u;
  for (LONG w = 1; w <= 20; ++w) {
    for (const bool bPacked : {false, true}) {
      const ModelImage des = bPacked ? MakeImage(GetParam().des, w, 4, rng, 0) : MakeImage(GetParam().des, 30, 4, rng);
      const LONG x = bPacked ? 0 : 2;
      const RECT rc = {x, bPacked ? 0 : 1, x + w, bPacked ? 4 : 3};
      for (int32_t op : {int32_t{BLENDOP_COPY}, int32_t{BLENDOP_ALPHABLEND_NORMAL}}) {
        const BlendInfo bi{static_cast<BlendOperation>(op), 255, 0};
        ModelImage expected = des, actual = des;
        ModelFillRect(expected, rc, color, bi);
        ASSERT_EQ(FillImageRect(&actual.info, actual.bytes.data(), &rc, &color, &bi), S_OK);
        ASSERT_TRUE(SameImage(expected, actual)) << "width " << w << " packed " << bPacked << " operation " << op;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, FillRoutineTable, ::testing::ValuesIn(AllFills()), FillName);

}  // namespace
}  // namespace kiv::test

namespace kiv::test {
namespace {

// Zeroing what a new image keeps outside the rectangle about to be drawn:
// every byte outside it, row padding included, and none inside.
TEST(ZeroImageOutsideRect, ZeroesEveryByteOutsideTheKeptRectangle) {
  const RECT cases[] = {{2, 1, 5, 3}, {-3, -3, 4, 2}, {3, 2, 40, 40}, {0, 0, 0, 0}, {4, 1, 2, 3}, {0, 0, 7, 4}};
  for (Fmt fmt : {Fmt::F16, Fmt::F24, Fmt::F32}) {
    for (const RECT& rc : cases) {
      std::mt19937 rng(3);
      ModelImage image = MakeImage(fmt, 7, 4, rng);
      for (BYTE& b : image.bytes) b = b ? b : 1;  // no byte starts as 0
      ZeroImageOutsideRect(image.info, image.bytes.data(), rc);
      const int nPixelBytes = image.info.m_PixelFormat.m_nBpp / 8;
      for (LONG y = 0; y < image.info.m_nHeight; ++y) {
        for (LONG i = 0; i < image.info.m_nStride; ++i) {
          const LONG x = i / nPixelBytes;
          const bool bKept = x < image.info.m_nWidth && x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
          EXPECT_EQ(image.bytes[static_cast<size_t>(y * image.info.m_nStride + i)] != 0, bKept)
              << FmtName(fmt) << " byte " << i << " of row " << y << ", kept " << rc.left << "," << rc.top << ","
              << rc.right << "," << rc.bottom;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kiv::test
