#include "bitmap/pixels/KivFillRoutines.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "bitmap/pixels/KivBlendRows.h"
#include "bitmap/pixels/KivImageRect.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

SBlendPlan MakeFillPlan(const SPixelFormat& desFormat, const BlendInfo& blendInfo) {
  SBlendPlan plan = MakeBlendPlan(desFormat, g_PixelFormat32, blendInfo);
  if (plan.m_pfnRow != nullptr && blendInfo.m_eBlendOperation == BLENDOP_ALPHABLEND_LAYER) {
    plan.m_pfnRow = BlendRowGeneric;
    plan.m_Params.m_pfnPixel = ChooseGenericPixelRoutine(BLENDOP_ALPHABLEND_LAYER);
  }
  return plan;
}

// Rows this short are stored inline: a library call per row costs more
// than the stores, and scattered small boxes fill many such rows.
constexpr size_t kInlineFillPixels = 16;

// n copies of a 32-bit colour. Where wchar_t has 32 bits the C library's
// wide fill does it with its widest stores.
void StoreColor32(BYTE* p, DWORD color, size_t n) {
  if (n <= kInlineFillPixels) {
    for (size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, &color, 4);
  } else if constexpr (sizeof(wchar_t) == 4) {
    wchar_t c;
    std::memcpy(&c, &color, 4);
    std::wmemset(reinterpret_cast<wchar_t*>(p), c, n);
  } else {
    for (size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, &color, 4);
  }
}

// A copy fill of 32-bit pixels stores the colour itself, with no run of it
// to read back; rows that follow each other without padding are one run.
void FillRows32(const SImageStreamInfo& info, BYTE* pDesRow, const RECT& rc, DWORD color) {
  const size_t nWidth = static_cast<size_t>(rc.right - rc.left);
  const size_t nRows = static_cast<size_t>(rc.bottom - rc.top);
  if (static_cast<size_t>(info.m_nStride) == nWidth * 4) {
    StoreColor32(pDesRow, color, nWidth * nRows);
    return;
  }
  for (size_t y = 0; y < nRows; ++y, pDesRow += info.m_nStride) StoreColor32(pDesRow, color, nWidth);
}

}  // namespace

HRESULT FillImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pRect, const DWORD* pColor,
                      const BlendInfo* pBlendInfo) {
  if (!pDesInfo || !pDesPixel || !pRect || !pColor || !pBlendInfo) return E_POINTER;
  if (!RectHasArea(*pRect)) return S_OK;
  const SBlendPlan plan = MakeFillPlan(pDesInfo->m_PixelFormat, *pBlendInfo);
  if (!IsImageLayoutValid(*pDesInfo, plan.m_nDesBytes, *pRect) || !IsRectInsideImage(*pRect, *pDesInfo))
    return E_INVALIDARG;
  if (plan.m_pfnRow == nullptr) return S_OK;
  BYTE* pDesRow = PixelAddress(pDesPixel, *pDesInfo, plan.m_nDesBytes, pRect->left, pRect->top);
  if (plan.m_bPlainCopy && plan.m_nDesBytes == 4) {
    FillRows32(*pDesInfo, pDesRow, *pRect, *pColor);
    return S_OK;
  }
  alignas(32) BYTE colorRun[kSampleRunPixels * 4];
  for (int i = 0; i < kSampleRunPixels; ++i) std::memcpy(colorRun + i * 4, pColor, 4);
  const int nWidth = pRect->right - pRect->left;
  const BYTE* pFirstRow = pDesRow;
  for (LONG y = pRect->top; y < pRect->bottom; ++y, pDesRow += pDesInfo->m_nStride) {
    // Where the colour alone decides the result, every row is the first again.
    if (plan.m_bSourceOnly && pDesRow != pFirstRow) {
      std::memcpy(pDesRow, pFirstRow, static_cast<size_t>(nWidth) * plan.m_nDesBytes);
      continue;
    }
    for (int x = 0; x < nWidth; x += kSampleRunPixels) {
      const int nCount = std::min(kSampleRunPixels, nWidth - x);
      plan.m_pfnRow(pDesRow + static_cast<ptrdiff_t>(x) * plan.m_nDesBytes, colorRun, nCount, plan.m_Params);
    }
  }
  return S_OK;
}

void ZeroImageOutsideRect(const SImageStreamInfo& info, BYTE* pPixel, const RECT& rcKept) {
  const size_t nStride = static_cast<size_t>(std::max<LONG>(info.m_nStride, 0));
  const size_t nPixelBytes = static_cast<size_t>(info.m_PixelFormat.m_nBpp / 8);
  const LONG nLeft = std::clamp<LONG>(rcKept.left, 0, info.m_nWidth);
  const LONG nRight = std::clamp<LONG>(rcKept.right, nLeft, info.m_nWidth);
  const LONG nTop = std::clamp<LONG>(rcKept.top, 0, info.m_nHeight);
  const LONG nBottom = std::clamp<LONG>(rcKept.bottom, nTop, info.m_nHeight);
  const size_t nKeptFrom = static_cast<size_t>(nLeft) * nPixelBytes;
  const size_t nKeptTo = nLeft < nRight ? static_cast<size_t>(nRight) * nPixelBytes : nKeptFrom;
  for (LONG y = 0; y < info.m_nHeight; ++y) {
    BYTE* pRow = pPixel + static_cast<size_t>(y) * nStride;
    if (y < nTop || y >= nBottom || nKeptFrom == nKeptTo) {
      std::memset(pRow, 0, nStride);
      continue;
    }
    std::memset(pRow, 0, nKeptFrom);
    std::memset(pRow + nKeptTo, 0, nStride - nKeptTo);
  }
}

}  // namespace Kiv::UX::UI::Bitmap
