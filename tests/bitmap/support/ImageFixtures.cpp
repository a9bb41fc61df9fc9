/*
 * Builds BMP and PNG files in memory for tests and makes altered copies of them. A pattern
 * function fills pixel rows from a seed, and the matching maker wraps the rows in headers, by hand
 * for BMP and through libpng for PNG. The altering functions take the bytes by value and return
 * the changed copy; the PNG ones first find a chunk by its type, then overwrite bytes in it and
 * can renew its checksum.
 */
#include "tests/bitmap/support/ImageFixtures.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace kiv::test {
namespace {

void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void WriteToBytes(png_structp pPng, png_bytep pData, size_t nCount) {
  auto* pOut = static_cast<Bytes*>(png_get_io_ptr(pPng));
  pOut->insert(pOut->end(), pData, pData + nCount);
}
void FlushNothing(png_structp) {}

int BytesPerPngPixel(const PngLayout& layout) { return PngChannels(layout.nColorType) * layout.nBitDepth / 8; }

}  // namespace

// Rounds a row up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// units, so 12 bytes. The 64-bit product keeps a large width from overflowing int.
size_t BmpRowBytes(int nWidth, int nBitCount) {
  return static_cast<size_t>((static_cast<int64_t>(nWidth) * nBitCount + 31) / 32 * 4);
}

// Only the first nWidth * nBytesPerPixel bytes of a row get the pattern, so row padding stays
// zero. Values wrap at 256; with seed 0, byte 2 of row 1 is 37 + 22 + 4 = 63.
Bytes PatternRows(int nWidth, int nRows, int nBytesPerPixel, size_t nRowBytes, uint8_t nSeed) {
  Bytes rows(nRowBytes * static_cast<size_t>(nRows), 0);
  for (int y = 0; y < nRows; ++y) {
    for (int i = 0; i < nWidth * nBytesPerPixel; ++i) {
      rows[static_cast<size_t>(y) * nRowBytes + static_cast<size_t>(i)] =
          static_cast<uint8_t>(nSeed + y * 37 + i * 11 + (i * i) % 7);
    }
  }
  return rows;
}

Bytes BmpPatternRows(const BmpLayout& layout, uint8_t nSeed) {
  const int nRows = layout.nHeight < 0 ? -layout.nHeight : layout.nHeight;
  return PatternRows(layout.nWidth, nRows, layout.nBitCount / 8, BmpRowBytes(layout.nWidth, layout.nBitCount), nSeed);
}

// The size field holds dwHeaderSize as given, yet at least 40 header bytes are written, so a
// header can declare less than it has.
Bytes MakeBmp(const BmpLayout& layout, const Bytes& rows) {
  Bytes info;
  Put32(info, layout.dwHeaderSize);
  Put32(info, static_cast<uint32_t>(layout.nWidth));
  Put32(info, static_cast<uint32_t>(layout.nHeight));
  Put16(info, 1);
  Put16(info, static_cast<uint32_t>(layout.nBitCount));
  Put32(info, layout.dwCompression);
  Put32(info, static_cast<uint32_t>(rows.size()));
  Put32(info, 2835);
  Put32(info, 2835);
  Put32(info, layout.dwClrUsed);
  Put32(info, 0);
  info.resize(layout.dwHeaderSize < 40 ? 40 : layout.dwHeaderSize, 0);
  if (layout.bMasks) {
    const bool b16 = layout.nBitCount == 16;
    Bytes masks;
    Put32(masks, b16 ? 0xF800 : 0x00FF0000);
    Put32(masks, b16 ? 0x07E0 : 0x0000FF00);
    Put32(masks, b16 ? 0x001F : 0x000000FF);
    // A header of 52 bytes or more holds them at offset 40.
    if (info.size() >= 52) {
      std::copy(masks.begin(), masks.end(), info.begin() + 40);
    } else {
      info.insert(info.end(), masks.begin(), masks.end());
    }
  }
  // The colour table and the gap share the filler 0x5A and both count towards the pixel offset in
  // the file header: a 40-byte header with 2 colours, no masks and no gap puts the pixels at 14 +
  // 40 + 8 = 62.
  info.resize(info.size() + layout.dwClrUsed * 4 + layout.nGap, 0x5A);
  Bytes out;
  if (layout.bFileHeader) {
    out = {'B', 'M'};
    Put32(out, static_cast<uint32_t>(14 + info.size() + rows.size()));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(14 + info.size()));
  }
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

int PngChannels(int nColorType) {
  switch (nColorType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette
  }
}

Bytes PngPatternPixels(const PngLayout& layout, uint8_t nSeed) {
  const int nBytes = BytesPerPngPixel(layout);
  Bytes pixels = PatternRows(layout.nWidth, layout.nHeight, nBytes, static_cast<size_t>(layout.nWidth * nBytes), nSeed);
  // Below 8 bits the byte pattern does not fit packed pixels, so the rows are rebuilt with a
  // constant fill. Five 4-bit pixels take (20 + 7) / 8 = 3 bytes.
  if (layout.nBitDepth < 8) {
    const size_t nRowBytes = (static_cast<size_t>(layout.nWidth) * static_cast<size_t>(layout.nBitDepth) + 7) / 8;
    pixels.assign(nRowBytes * static_cast<size_t>(layout.nHeight), 0x6C);
  }
  return pixels;
}

Bytes MakePng(const PngLayout& layout, const Bytes& pixels) {
  Bytes out;
  // Everything with a destructor exists before the jump target.
  const size_t nRowBytes = pixels.size() / static_cast<size_t>(layout.nHeight);
  std::vector<png_bytep> rows(static_cast<size_t>(layout.nHeight));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(pixels.data() + y * nRowBytes);
  png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pInfo = png_create_info_struct(pPng);
  // libpng reports an error by longjmp, which lands here with a nonzero value; the write structs
  // are freed before the throw.
  if (setjmp(png_jmpbuf(pPng))) {
    png_destroy_write_struct(&pPng, &pInfo);
    throw std::runtime_error("libpng could not write the fixture");
  }
  png_set_write_fn(pPng, &out, WriteToBytes, FlushNothing);
  png_set_IHDR(pPng, pInfo, static_cast<png_uint_32>(layout.nWidth), static_cast<png_uint_32>(layout.nHeight),
               layout.nBitDepth, layout.nColorType, layout.bInterlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  for (int i = 0; i < 256; ++i) {
    const png_byte grey = static_cast<png_byte>(i);
    palette[i] = {grey, grey, grey};
  }
  if (layout.nColorType == PNG_COLOR_TYPE_PALETTE)
    png_set_PLTE(pPng, pInfo, palette, 1 << (layout.nBitDepth < 8 ? layout.nBitDepth : 8));
  png_write_info(pPng, pInfo);
  if (layout.nBitDepth == 16) png_set_swap(pPng);  // fixture rows hold 16-bit samples little-endian
  png_write_image(pPng, rows.data());
  png_write_end(pPng, nullptr);
  png_destroy_write_struct(&pPng, &pInfo);
  return out;
}

// Returns the offset of the chunk's length field, not of its data, or npos if no chunk matches.
// The walk skips the 8-byte signature, then steps over length, type, data and CRC: from IHDR at 8
// with 13 data bytes to 8 + 12 + 13 = 33.
size_t FindPngChunk(const Bytes& png, const char* pszType) {
  size_t nOffset = 8;
  while (nOffset + 12 <= png.size()) {
    const uint32_t nLength = (uint32_t{png[nOffset]} << 24) | (uint32_t{png[nOffset + 1]} << 16) |
                             (uint32_t{png[nOffset + 2]} << 8) | png[nOffset + 3];
    if (std::string(png.begin() + static_cast<std::ptrdiff_t>(nOffset + 4),
                    png.begin() + static_cast<std::ptrdiff_t>(nOffset + 8)) == pszType)
      return nOffset;
    nOffset += 12 + nLength;
  }
  return std::string::npos;
}

void PutBigEndian32(Bytes& data, size_t nOffset, uint32_t nValue) {
  for (int i = 0; i < 4; ++i) data[nOffset + static_cast<size_t>(i)] = static_cast<uint8_t>(nValue >> (24 - 8 * i));
}

void PutLittleEndian32(Bytes& data, size_t nOffset, uint32_t nValue) {
  for (int i = 0; i < 4; ++i) data[nOffset + static_cast<size_t>(i)] = static_cast<uint8_t>(nValue >> (8 * i));
}

// The CRC covers type and data but not the length field, hence nLength + 4 bytes from nOffset + 4.
// The stored length decides where the CRC goes, so it must be right before this call.
void FixPngChunkCrc(Bytes& png, size_t nOffset) {
  const uint32_t nLength = (uint32_t{png[nOffset]} << 24) | (uint32_t{png[nOffset + 1]} << 16) |
                           (uint32_t{png[nOffset + 2]} << 8) | png[nOffset + 3];
  const uLong crc = crc32(0, png.data() + nOffset + 4, nLength + 4);
  PutBigEndian32(png, nOffset + 8 + nLength, static_cast<uint32_t>(crc));
}

Bytes Cut(Bytes data, size_t nLength) {
  data.resize(nLength);
  return data;
}

Bytes WithField(Bytes data, size_t nOffset, uint32_t nValue) {
  PutLittleEndian32(data, nOffset, nValue);
  return data;
}

// nIndex counts from the first data byte of the first IDAT chunk, which must exist and be longer
// than nIndex. Without bFixCrc the old checksum stays, so a changed byte makes the chunk fail its
// CRC.
Bytes WithIdatByte(Bytes png, size_t nIndex, uint8_t nValue, bool bFixCrc) {
  const size_t nIdat = FindPngChunk(png, "IDAT");
  png[nIdat + 8 + nIndex] = nValue;
  if (bFixCrc) FixPngChunkCrc(png, nIdat);
  return png;
}

Bytes WithIhdrSize(Bytes png, uint32_t nWidth, uint32_t nHeight) {
  const size_t nIhdr = FindPngChunk(png, "IHDR");
  PutBigEndian32(png, nIhdr + 8, nWidth);
  PutBigEndian32(png, nIhdr + 12, nHeight);
  FixPngChunkCrc(png, nIhdr);
  return png;
}

Bytes Png(const PngLayout& layout) { return MakePng(layout, PngPatternPixels(layout)); }
Bytes Bmp(const BmpLayout& layout) { return MakeBmp(layout, BmpPatternRows(layout)); }

}  // namespace kiv::test
