// The scalar kernel set: every dedicated pair and operation, the baseline
// that the vector sets replace entry by entry.

#include "bitmap/pixels/KivRowKernels.h"
#include "bitmap/pixels/KivScalarRows.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

using namespace ScalarRows;

// Fills one destination and source pair of the table, whose index order is operation, destination,
// source. The kernels take the same pair as byte counts, destination first too.
template <int DK, int SK>
void InstallPair(SRowKernelTable& table) {
  // Every kind except PIXEL_KIND_32 counts as three bytes here, so only the two predefined kinds
  // may be passed.
  constexpr int DB = DK == PIXEL_KIND_32 ? 4 : 3;
  constexpr int SB = SK == PIXEL_KIND_32 ? 4 : 3;
  table.m_pfnBlend[BLENDOP_COPY][DK][SK] = CopyRow<DB, SB>;
  table.m_pfnBlend[BLENDOP_MASK][DK][SK] = MaskRow<DB, SB>;
  table.m_pfnBlend[BLENDOP_ALPHABLEND_NORMAL][DK][SK] = NormalRow<DB, SB>;
  table.m_pfnBlend[BLENDOP_ADD][DK][SK] = AddRow<DB, SB>;
  table.m_pfnBlend[BLENDOP_SUB][DK][SK] = SubRow<DB, SB>;
  table.m_pfnBlend[BLENDOP_ALPHA_FROM_BRIGHTNESS][DK][SK] = AlphaFromBrightnessRow<DB, SB>;
  table.m_pfnBlend[BLENDOP_ALPHABLEND_LAYER][DK][SK] = LayerRow<DB, SB>;
  table.m_pfnBlend[BLENDOP_ALPHA_FROM_INVERSE_BRIGHTNESS][DK][SK] = AlphaFromInverseBrightnessRow<DB, SB>;
}

// Fixes the pixel size at 4 to fit the table's gather signature, which has no size parameter.
void GatherRow32(BYTE* pOut, const BYTE* pSrcRow, LONG nFx, LONG nStepX, int n) {
  GatherRowGeneric(pOut, pSrcRow, 4, nFx, nStepX, n);
}

}  // namespace

// Has to run before InstallSse2RowKernels, which overwrites only some entries: run afterwards, it
// would put the scalar kernels back.
void InstallScalarRowKernels(SRowKernelTable& table) {
  InstallPair<PIXEL_KIND_24, PIXEL_KIND_24>(table);
  InstallPair<PIXEL_KIND_24, PIXEL_KIND_32>(table);
  InstallPair<PIXEL_KIND_32, PIXEL_KIND_24>(table);
  InstallPair<PIXEL_KIND_32, PIXEL_KIND_32>(table);
  table.m_pfnMergeNormal32 = MergeNormalRow32;
  table.m_pfnMergeLayer32 = MergeLayerRow32;
  table.m_pfnGather32 = GatherRow32;
}

}  // namespace Kiv::UX::UI::Bitmap
