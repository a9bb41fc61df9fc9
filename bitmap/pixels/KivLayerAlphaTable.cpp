/*
 * Builds the 256 by 256 weight table during compilation, calling CalcLayerAlphaWeight for every
 * pair of source and destination alpha.
 */
#include "bitmap/pixels/KivLayerAlphaTable.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

constexpr SLayerAlphaTable BuildLayerAlphaTable() {
  SLayerAlphaTable table{};
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 256; ++j) table.m_Weight[i][j] = CalcLayerAlphaWeight(i, j);
  }
  return table;
}

}  // namespace

// With constinit the build fails if the table would ever need initialising at run time.
constinit const SLayerAlphaTable g_LayerAlphaTableData = BuildLayerAlphaTable();

}  // namespace Kiv::UX::UI::Bitmap
