#include "bitmap/decode/KivBmpDecoder.h"

#include <climits>
#include <cstring>

#include "bitmap/decode/KivImageLimits.h"

namespace Kiv::UX::UI::Bitmap {
namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;

template <typename T>
T ReadLittleEndian(const BYTE* p) {
  T value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | (static_cast<T>(p[i]) << (8 * i)));
  return value;
}

LONG ReadLong(const BYTE* p) { return static_cast<LONG>(ReadLittleEndian<DWORD>(p)); }

constexpr size_t kBmpMasksOffset = 40;
constexpr size_t kBmpMasksEnd = kBmpMasksOffset + 12;

// The red, green and blue masks lie at offset 40: inside a larger header, or
// right after a 40-byte one and then before the rows.
BmpResult ReadBmpMasks(const BYTE* pInfo, size_t nLength, size_t nPixelOffset, DWORD dwSize, SBmpImage* pImage) {
  if (nLength < kBmpMasksEnd) return BmpResult::MasksTruncated;
  if (dwSize < kBmpMasksEnd && nPixelOffset < kBmpMasksEnd) return BmpResult::PixelOffsetInvalid;
  for (int i = 0; i < 3; ++i) pImage->dwMasks[i] = ReadLittleEndian<DWORD>(pInfo + kBmpMasksOffset + 4 * i);
  const bool b16 = pImage->nBitCount == 16;
  const DWORD dwRed = b16 ? 0xF800u : 0x00FF0000u, dwGreen = b16 ? 0x07E0u : 0x0000FF00u,
              dwBlue = b16 ? 0x001Fu : 0x000000FFu;
  if (pImage->dwMasks[0] != dwRed || pImage->dwMasks[1] != dwGreen || pImage->dwMasks[2] != dwBlue) {
    return BmpResult::MasksUnsupported;
  }
  return BmpResult::Ok;
}

}  // namespace

bool HasBmpSignature(const BYTE* pData, size_t nLength) {
  return pData && nLength >= 2 && pData[0] == 'B' && pData[1] == 'M';
}

BmpResult ReadBmpFilePixelOffset(const BYTE* pData, size_t nLength, size_t* pnPixelOffset) {
  if (!pData || nLength < kBmpFileHeaderSize + kBmpInfoHeaderSize) return BmpResult::HeaderTooShort;
  const DWORD dwOffBits = ReadLittleEndian<DWORD>(pData + 10);
  if (dwOffBits < kBmpFileHeaderSize + kBmpInfoHeaderSize) return BmpResult::PixelOffsetInvalid;
  *pnPixelOffset = dwOffBits - kBmpFileHeaderSize;
  return BmpResult::Ok;
}

size_t PackedDibPixelOffset(const BYTE* pInfo) {
  const DWORD dwSize = ReadLittleEndian<DWORD>(pInfo);
  const DWORD dwCompression = ReadLittleEndian<DWORD>(pInfo + 16);
  const DWORD dwClrUsed = ReadLittleEndian<DWORD>(pInfo + 32);
  // A 40-byte header keeps its three colour masks after it.
  const size_t nMasks = dwSize == kBmpInfoHeaderSize && dwCompression == kBiBitfields ? 12 : 0;
  return size_t{dwSize} + nMasks + size_t{dwClrUsed} * 4;
}

BmpResult ReadBmpHeader(const BYTE* pInfo, size_t nLength, size_t nPixelOffset, SBmpImage* pImage) {
  if (!pInfo || nLength < kBmpInfoHeaderSize) return BmpResult::HeaderTooShort;
  const DWORD dwSize = ReadLittleEndian<DWORD>(pInfo);
  SBmpImage image{};
  image.nWidth = ReadLong(pInfo + 4);
  image.nHeight = ReadLong(pInfo + 8);
  image.nBitCount = ReadLittleEndian<WORD>(pInfo + 14);
  image.dwCompression = ReadLittleEndian<DWORD>(pInfo + 16);
  *pImage = image;
  if (dwSize < kBmpInfoHeaderSize) return BmpResult::HeaderSizeUnsupported;
  if (image.nBitCount != 16 && image.nBitCount != 24 && image.nBitCount != 32) return BmpResult::BitCountUnsupported;
  if (image.dwCompression != kBiRgb && image.dwCompression != kBiBitfields) return BmpResult::CompressionUnsupported;
  if (image.dwCompression == kBiBitfields) {
    const BmpResult masks = ReadBmpMasks(pInfo, nLength, nPixelOffset, dwSize, &image);
    *pImage = image;
    if (masks != BmpResult::Ok) return masks;
  }
  if (image.nHeight == INT_MIN) return BmpResult::HeightInvalid;
  image.nRows = image.nHeight < 0 ? -image.nHeight : image.nHeight;
  if (image.nWidth < 1 || image.nRows < 1) {
    *pImage = image;
    return BmpResult::Ok;
  }
  if (!IsDecodableImageSize(image.nWidth, image.nRows, image.nBitCount)) return BmpResult::ImageTooLarge;
  image.nRowBytes = static_cast<size_t>(DecodedRowBytes(image.nWidth, image.nBitCount));
  *pImage = image;
  return BmpResult::Ok;
}

BmpResult ReadBmpInfo(const BYTE* pInfo, size_t nLength, size_t nPixelOffset, SBmpImage* pImage) {
  const BmpResult header = ReadBmpHeader(pInfo, nLength, nPixelOffset, pImage);
  if (header != BmpResult::Ok || pImage->nRowBytes == 0) return header;
  if (nPixelOffset < ReadLittleEndian<DWORD>(pInfo) || nPixelOffset > nLength) return BmpResult::PixelOffsetInvalid;
  if (pImage->nRowBytes * static_cast<size_t>(pImage->nRows) > nLength - nPixelOffset) return BmpResult::RowsTruncated;
  pImage->pRows = pInfo + nPixelOffset;
  return BmpResult::Ok;
}

void CopyBmpRows(const SBmpImage& image, BYTE* pDest, size_t nDestStride) {
  if (!image.pRows) return;
  const size_t nRows = static_cast<size_t>(image.nRows);
  if (image.nHeight < 0 && nDestStride == image.nRowBytes) {
    std::memcpy(pDest, image.pRows, image.nRowBytes * nRows);
    return;
  }
  const size_t nCopy = image.nRowBytes < nDestStride ? image.nRowBytes : nDestStride;
  for (size_t y = 0; y < nRows; ++y) {
    const size_t nStored = image.nHeight < 0 ? y : nRows - 1 - y;
    std::memcpy(pDest + y * nDestStride, image.pRows + nStored * image.nRowBytes, nCopy);
  }
}

}  // namespace Kiv::UX::UI::Bitmap
