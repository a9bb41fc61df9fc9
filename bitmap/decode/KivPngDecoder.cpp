/*
 * Drives libpng over a caller-owned SPngReader. Both OpenPngReader overloads check the signature
 * and pass through StartPngReader, which copies the header's fields into the reader.
 * GetPngStreamDepth judges those fields without calling libpng, so the caller can allocate before
 * ReadPngRows decodes. libpng keeps pointers to the reader and to its read or source member, so
 * the reader must stay at one address until ClosePngReader.
 */
#include "bitmap/decode/KivPngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "bitmap/decode/KivImageLimits.h"

namespace Kiv::UX::UI::Bitmap {
namespace {

// libpng's callbacks. The error callback must not return: it jumps back to
// the setjmp of the step that is running.
[[noreturn]] void OnPngError(png_structp pPng, png_const_charp pszMessage) {
  auto* pReader = static_cast<SPngReader*>(png_get_error_ptr(pPng));
  if (pReader) {
    // Copied before the jump, which abandons the frames that may own the message. strncpy adds no
    // terminator to a text of 127 characters or more, hence the explicit zero.
    std::strncpy(pReader->szError, pszMessage ? pszMessage : "", sizeof pReader->szError - 1);
    pReader->szError[sizeof pReader->szError - 1] = 0;
  }
  png_longjmp(pPng, 1);
}

// An empty callback keeps libpng from printing its warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngData(png_structp pPng, png_bytep pOut, size_t nCount) {
  auto* pState = static_cast<SPngReadState*>(png_get_io_ptr(pPng));
  // nOffset never exceeds nLength, so the subtraction cannot wrap as nOffset + nCount could. With
  // 100 bytes and offset 90, a request for 20 exceeds the 10 left; png_error does not return, so
  // nothing is copied.
  if (nCount > pState->nLength - pState->nOffset) png_error(pPng, "Read Error");
  std::memcpy(pOut, pState->pData + pState->nOffset, nCount);
  pState->nOffset += nCount;
}

}  // namespace

namespace {

void ReadPngSource(png_structp pPng, png_bytep pOut, size_t nCount) {
  const auto* pSource = static_cast<const SPngSource*>(png_get_io_ptr(pPng));
  if (!pSource->pfnRead(pSource->pContext, pOut, nCount)) png_error(pPng, "Read Error");
}

// Reads everything up to the image data through pfnRead, the signature's
// nSignatureBytes already read and checked.
PngResult StartPngReader(SPngReader* pReader, png_rw_ptr pfnRead, void* pIo, int nSignatureBytes) {
  // pReader becomes the error pointer that OnPngError fetches to store its message.
  pReader->pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, pReader, OnPngError, OnPngWarning);
  if (!pReader->pPng) return PngResult::NoReadStruct;
  pReader->pInfo = png_create_info_struct(pReader->pPng);
  if (!pReader->pInfo) return PngResult::NoInfoStruct;
  // Set before the first call that can raise an error through it. After a jump the structures are
  // left in the reader for ClosePngReader to free.
  if (setjmp(png_jmpbuf(pReader->pPng))) return PngResult::LibpngError;
  png_set_read_fn(pReader->pPng, pIo, pfnRead);
  // 0 makes libpng read the signature itself, as the memory reader starts at offset 0; 8 tells it
  // that the source has already handed those bytes over.
  png_set_sig_bytes(pReader->pPng, nSignatureBytes);
  png_read_info(pReader->pPng, pReader->pInfo);
  png_uint_32 nWidth = 0;
  png_uint_32 nHeight = 0;
  png_get_IHDR(pReader->pPng, pReader->pInfo, &nWidth, &nHeight, &pReader->nBitDepth, &pReader->nColorType,
               &pReader->nInterlace, nullptr, nullptr);
  pReader->nWidth = nWidth;
  pReader->nHeight = nHeight;
  pReader->nChannels = png_get_channels(pReader->pPng, pReader->pInfo);
  return PngResult::Ok;
}

}  // namespace

PngResult OpenPngReader(SPngReader* pReader, const BYTE* pData, size_t nLength) {
  // Zeroed before any return, so that ClosePngReader works even after a refusal that created
  // nothing.
  std::memset(pReader, 0, sizeof *pReader);
  if (!pData || nLength < kPngSignatureSize) return PngResult::TooShort;
  if (png_sig_cmp(pData, 0, kPngSignatureSize) != 0) return PngResult::BadSignature;
  pReader->read = {pData, 0, nLength};
  return StartPngReader(pReader, ReadPngData, &pReader->read, 0);
}

PngResult OpenPngReader(SPngReader* pReader, const SPngSource& source) {
  std::memset(pReader, 0, sizeof *pReader);
  BYTE signature[kPngSignatureSize] = {};
  if (!source.pfnRead(source.pContext, signature, sizeof signature)) return PngResult::TooShort;
  if (png_sig_cmp(signature, 0, kPngSignatureSize) != 0) return PngResult::BadSignature;
  pReader->source = source;
  return StartPngReader(pReader, ReadPngSource, &pReader->source, static_cast<int>(kPngSignatureSize));
}

PngResult GetPngStreamDepth(const SPngReader& reader, int* pnBpp) {
  *pnBpp = 0;
  // No expanding or narrowing is set up, so palette, grey and 16-bit images are refused rather
  // than converted.
  if (reader.nBitDepth != 8) return PngResult::UnsupportedDepth;
  if (reader.nColorType == PNG_COLOR_TYPE_RGB && reader.nChannels == 3) {
    *pnBpp = 24;
  } else if (reader.nColorType == PNG_COLOR_TYPE_RGB_ALPHA && reader.nChannels == 4) {
    *pnBpp = 32;
  } else {
    return PngResult::UnsupportedDepth;
  }
  // 10000 x 10000 at 24 bits takes 30000 bytes a row, 300000000 in all, and is refused as above
  // 268435456; 8000 x 8000 at 32 bits takes 256000000 and passes.
  if (!IsDecodableImageSize(reader.nWidth, reader.nHeight, *pnBpp)) return PngResult::ImageTooLarge;
  return PngResult::Ok;
}

PngResult ReadPngRows(SPngReader* pReader, BYTE* pDest, size_t nDestStride) {
  if (!pReader->pPng || !pReader->pInfo) return PngResult::NoReadStruct;
  // Set again because the jump buffer of StartPngReader refers to a frame that has returned.
  if (setjmp(png_jmpbuf(pReader->pPng))) return PngResult::LibpngError;
  png_structp pPng = pReader->pPng;
  // Both transformations must be requested before png_read_update_info, which applies them to the
  // row size checked below. The pass count is 7 for an interlaced image and 1 otherwise.
  png_set_bgr(pPng);
  const int nPasses = png_set_interlace_handling(pPng);
  png_read_update_info(pPng, pReader->pInfo);
  // Five RGB pixels need 15 bytes and fit a padded stride of 16; a longer row would be written
  // past its place in the buffer.
  if (png_get_rowbytes(pPng, pReader->pInfo) > nDestStride) return PngResult::BufferTooSmall;
  // Each pass fills its own pixels of every row; the earlier passes' pixels stay.
  for (int nPass = 0; nPass < nPasses; ++nPass) {
    for (DWORD y = 0; y < pReader->nHeight; ++y) png_read_row(pPng, pDest + size_t{y} * nDestStride, nullptr);
  }
  return PngResult::Ok;
}

void ClosePngReader(SPngReader* pReader) {
  // The info structure may be missing when its creation failed. Clearing both pointers makes a
  // second close do nothing.
  if (pReader->pPng) png_destroy_read_struct(&pReader->pPng, pReader->pInfo ? &pReader->pInfo : nullptr, nullptr);
  pReader->pPng = nullptr;
  pReader->pInfo = nullptr;
}

}  // namespace Kiv::UX::UI::Bitmap
