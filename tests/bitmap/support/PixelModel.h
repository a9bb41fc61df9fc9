#pragma once
// A deliberately plain model of the pixel arithmetic: one pixel at a time,
// every formula written out as stated, with its own unpacking and packing.
// The routines under test are compared byte for byte against it.

#include <vector>

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "platform/base/Rect.h"

namespace kiv::test {

using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Bitmap::SImageStreamInfo;
using Kiv::UX::UI::Bitmap::SPixelFormat;

struct Px {
  int b, g, r, a;
};

int ModelLayerTable(int i, int j);

Px ModelUnpack(const SPixelFormat& format, const BYTE* pPixel);
void ModelPack(const SPixelFormat& format, const Px& px, BYTE* pPixel);

// Which formula an operation uses for a pixel pair: the dedicated formula of
// a 24/32-bit pair (equal-size and stretched blends), or the generic one.
enum class Rule { PerPair, Generic };

void ModelBlendPixel(const SPixelFormat& desFormat, BYTE* pDes, const SPixelFormat& srcFormat, const BYTE* pSrc,
                     const BlendInfo& bi, Rule rule);

struct ModelImage {
  SImageStreamInfo info;
  std::vector<BYTE> bytes;
  BYTE* At(LONG x, LONG y);
  const BYTE* At(LONG x, LONG y) const;
};

void ModelBlendRect(ModelImage& des, const RECT& rcDes, const ModelImage& src, const RECT& rcSrc, const BlendInfo& bi);
void ModelStretchRect(ModelImage& des, const RECT& rcDes, const ModelImage& src, const RECT& rcSrc,
                      const BlendInfo& bi);
void ModelFillRect(ModelImage& des, const RECT& rc, DWORD color, const BlendInfo& bi);
void ModelLinePixel(const SPixelFormat& format, BYTE* pPixel, DWORD color);
void ModelDrawLine(ModelImage& des, POINT start, POINT end, const RECT& clip, DWORD color);
void ModelMerge(ModelImage& des, const RECT& rcDes, const ModelImage& img1, const RECT& rc1, const ModelImage& img2,
                const RECT& rc2, int op, double percent);

}  // namespace kiv::test
