#include "bitmap/KivImageFileHeader.h"

#include <cstdint>

#include "bitmap/decode/KivBmpDecoder.h"
#include "bitmap/decode/KivImageFile.h"
#include "bitmap/decode/KivImageLimits.h"
#include "bitmap/decode/KivPngDecoder.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

// Where libpng has read the file to.
struct SImageFileCursor {
  const CKivImageFile* pFile;
  uint64_t nOffset;
};

bool ReadImageFileOn(void* pContext, BYTE* pOut, size_t nCount) {
  auto* pCursor = static_cast<SImageFileCursor*>(pContext);
  DWORD nRead = 0;
  if (nCount > 0xFFFFFFFFu || !pCursor->pFile->ReadAt(pCursor->nOffset, pOut, static_cast<DWORD>(nCount), &nRead) ||
      nRead != nCount)
    return false;
  pCursor->nOffset += nCount;
  return true;
}

// libpng reads the chunks up to the image data, as the decoder has it read them.
bool PngFileBytes(const CKivImageFile& file, size_t* pnBytes) {
  SImageFileCursor cursor{&file, 0};
  SPngReader reader{};
  int nBpp = 0;
  const bool bDecodable = OpenPngReader(&reader, SPngSource{ReadImageFileOn, &cursor}) == PngResult::Ok &&
                          GetPngStreamDepth(reader, &nBpp) == PngResult::Ok;
  if (bDecodable) *pnBytes = static_cast<size_t>(DecodedRowBytes(reader.nWidth, nBpp) * reader.nHeight);
  ClosePngReader(&reader);
  return bDecodable;
}

// The file header, the information header and the three colour masks that
// may follow a 40-byte one.
constexpr DWORD kBmpHeadSize = kBmpFileHeaderSize + kBmpInfoHeaderSize + 12;

bool BmpFileBytes(const BYTE* pHead, size_t nHead, size_t* pnBytes) {
  size_t nPixelOffset = 0;
  SBmpImage image{};
  if (ReadBmpFilePixelOffset(pHead, nHead, &nPixelOffset) != BmpResult::Ok ||
      ReadBmpHeader(pHead + kBmpFileHeaderSize, nHead - kBmpFileHeaderSize, nPixelOffset, &image) != BmpResult::Ok ||
      image.nRowBytes == 0)
    return false;
  *pnBytes = image.nRowBytes * static_cast<size_t>(image.nRows);
  return true;
}

}  // namespace

bool DecodedImageFileBytes(LPCWSTR pszPath, size_t* pnBytes) {
  CKivImageFile file;
  if (!pszPath || !file.Open(pszPath)) return false;
  BYTE head[kBmpHeadSize] = {};
  DWORD nRead = 0;
  if (!file.ReadHead(head, sizeof head, &nRead)) return false;
  // A file that begins with the BMP signature is decoded as BMP alone.
  if (HasBmpSignature(head, nRead)) return BmpFileBytes(head, nRead, pnBytes);
  return PngFileBytes(file, pnBytes);
}

}  // namespace Kiv::UX::UI::Bitmap
