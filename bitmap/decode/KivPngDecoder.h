#pragma once
// Reading a PNG with libpng in two steps around the caller's allocation:
// OpenPngReader reads the header, ReadPngRows decodes the rows straight into
// the caller's buffer as blue, green, red (and alpha) bytes, ClosePngReader
// frees libpng's structures. libpng reports errors by jumping back into the
// step that called it (setjmp), so the steps are plain functions with no
// object that has a destructor; a failed step leaves the reader to be closed.

#include <cstddef>

#include "platform/base/Types.h"

struct png_struct_def;
struct png_info_def;

namespace Kiv::UX::UI::Bitmap {

inline constexpr size_t kPngSignatureSize = 8;

enum class PngResult {
  Ok,
  TooShort,  // under 8 bytes
  BadSignature,
  NoReadStruct,      // png_create_read_struct failed
  NoInfoStruct,      // png_create_info_struct failed
  LibpngError,       // libpng gave up: corrupt or truncated data; the text is in szError
  UnsupportedDepth,  // anything but 8-bit RGB and 8-bit RGBA
  ImageTooLarge,     // beyond the decoder's limits
  BufferTooSmall,    // the caller's rows are shorter than the image's
};

// The caller's data and how far libpng has read it.
struct SPngReadState {
  const BYTE* pData;
  size_t nOffset;
  size_t nLength;
};

// Bytes from elsewhere than memory: pfnRead fills pOut with the next nCount
// bytes, or fails.
struct SPngSource {
  bool (*pfnRead)(void* pContext, BYTE* pOut, size_t nCount);
  void* pContext;
};

struct SPngReader {
  png_struct_def* pPng;
  png_info_def* pInfo;
  SPngReadState read;
  SPngSource source;
  DWORD nWidth;
  DWORD nHeight;
  int nBitDepth;
  int nColorType;
  int nInterlace;
  int nChannels;
  char szError[128];  // libpng's message when a step ends in LibpngError
};

// Starts a reader over the data and reads everything up to the image data.
// Whatever it returns, ClosePngReader must follow.
PngResult OpenPngReader(SPngReader* pReader, const BYTE* pData, size_t nLength);
// The same over a source's bytes, from their start; a source that ends
// within the signature gives TooShort.
PngResult OpenPngReader(SPngReader* pReader, const SPngSource& source);

// The stream depth of the header that OpenPngReader read (24 or 32), or the
// reason it is refused.
PngResult GetPngStreamDepth(const SPngReader& reader, int* pnBpp);

// Decodes every row (every pass of an interlaced image) into pDest, row y at
// y * nDestStride, channels swapped into the stream's order.
PngResult ReadPngRows(SPngReader* pReader, BYTE* pDest, size_t nDestStride);

void ClosePngReader(SPngReader* pReader);

}  // namespace Kiv::UX::UI::Bitmap
