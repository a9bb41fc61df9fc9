#include "bitmap/KivLayerAlphaTable.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

constexpr SLayerAlphaTableStorage BuildLayerAlphaTable() {
  SLayerAlphaTableStorage storage{};
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 256; ++j) storage.m_Table[i][j] = CalcLayerAlphaWeight(i, j);
  }
  return storage;
}

}  // namespace

constinit const SLayerAlphaTableStorage g_LayerAlphaTableStorage = BuildLayerAlphaTable();

}  // namespace Kiv::UX::UI::Bitmap
