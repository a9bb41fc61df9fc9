/*
 * Checks the layer-alpha table, indexed by source alpha and then destination alpha, at pinned
 * entries and borders first, then over all 65,536 pairs against the model.
 */
#include <gtest/gtest.h>

#include "bitmap/pixels/KivLayerAlphaTable.h"
#include "tests/bitmap/support/PixelModel.h"

namespace kiv::test {
namespace {

using Kiv::UX::UI::Bitmap::g_LayerAlphaTable;

TEST(LayerAlphaTable, PinnedValues) {
  EXPECT_EQ(g_LayerAlphaTable[128][128], 160);
  EXPECT_EQ(g_LayerAlphaTable[1][255], 2);
  for (int j = 0; j < 256; ++j) {
    EXPECT_EQ(g_LayerAlphaTable[0][j], 0) << j;
    EXPECT_EQ(g_LayerAlphaTable[255][j], 255) << j;
  }
  // Starts at 1 because row 0 holds 0 even in column 0.
  for (int i = 1; i < 256; ++i) EXPECT_EQ(g_LayerAlphaTable[i][0], 255) << i;
}

TEST(LayerAlphaTable, EveryEntryFollowsTheRule) {
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 256; ++j) ASSERT_EQ(g_LayerAlphaTable[i][j], ModelLayerTable(i, j)) << i << "," << j;
  }
}

}  // namespace
}  // namespace kiv::test
