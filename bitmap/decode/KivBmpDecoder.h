#pragma once
// Reading an uncompressed BMP: the file header, the information header and
// where the rows lie, checked against the bytes at hand so that copying the
// rows never reads past them. Rows are copied unchanged, so colour masks are
// accepted only when they are the stream's own layout (5-6-5 for 16 bits,
// whole bytes blue, green, red for 24 and 32). Filling a stream from it is
// CKivImageStream::CreateDIBFromBMPINFO.

#include <cstddef>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

inline constexpr size_t kBmpFileHeaderSize = 14;
inline constexpr size_t kBmpInfoHeaderSize = 40;

enum class BmpResult {
  Ok,
  HeaderTooShort,          // fewer bytes than the header needs
  HeaderSizeUnsupported,   // an information header under 40 bytes
  BitCountUnsupported,     // not 16, 24 or 32 bits
  CompressionUnsupported,  // neither BI_RGB nor BI_BITFIELDS
  MasksTruncated,          // BI_BITFIELDS without room for its three masks
  MasksUnsupported,        // masks other than the stream's own channel layout
  HeightInvalid,           // INT_MIN rows
  ImageTooLarge,           // beyond the decoder's limits
  PixelOffsetInvalid,      // the rows would start inside the header or past the data
  RowsTruncated,           // fewer bytes than the rows need
};

// The fields read from the information header, and where its rows are.
struct SBmpImage {
  LONG nWidth;
  LONG nHeight;  // as stored: positive bottom-up, negative top-down
  WORD nBitCount;
  DWORD dwCompression;
  DWORD dwMasks[3];   // red, green, blue of BI_BITFIELDS; zero for BI_RGB
  LONG nRows;         // magnitude of nHeight
  size_t nRowBytes;   // one stored row
  const BYTE* pRows;  // the first stored row; null when there are no rows
};

// The BMP signature "BM" at the start of the data.
bool HasBmpSignature(const BYTE* pData, size_t nLength);

// The offset of the rows from the start of the information header, from the
// file header's pixel offset (the data begins with the 14-byte file header).
BmpResult ReadBmpFilePixelOffset(const BYTE* pData, size_t nLength, size_t* pnPixelOffset);

// The offset of the rows in a DIB without file header: after the information
// header, its colour masks and its colour table. Needs the 40-byte header.
size_t PackedDibPixelOffset(const BYTE* pInfo);

// Reads and checks the header at pInfo (nLength bytes from there on) whose
// rows start nPixelOffset bytes after it. A width below 1 or a height of 0
// passes (creating the image refuses it) with no rows.
BmpResult ReadBmpInfo(const BYTE* pInfo, size_t nLength, size_t nPixelOffset, SBmpImage* pImage);

// ReadBmpInfo without looking for the rows, so that the header's bytes (its
// colour masks included) at pInfo are enough: pRows stays null, and
// nRowBytes is 0 when there are no rows.
BmpResult ReadBmpHeader(const BYTE* pInfo, size_t nLength, size_t nPixelOffset, SBmpImage* pImage);

// Copies the rows top row first into a buffer of nDestStride bytes per row,
// unchanged (16-bit data stays 5-6-5, a fourth byte stays alpha).
void CopyBmpRows(const SBmpImage& image, BYTE* pDest, size_t nDestStride);

}  // namespace Kiv::UX::UI::Bitmap
