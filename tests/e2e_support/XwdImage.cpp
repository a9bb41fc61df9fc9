/*
 * Decodes an X window dump into 0x00RRGGBB words, whatever its byte order, channel masks and row
 * padding. ParseXwd checks the header fields first and the data length last, and touches the
 * caller's image only after that, so a rejected dump leaves it as it was. CaptureScreen feeds it
 * the output of an xwd process.
 */
#include "tests/e2e_support/XwdImage.h"

#include "tests/e2e_support/Process.h"

namespace kiv::test::e2e {
namespace {

// The file header: 25 big-endian 32-bit fields, then the window name.
enum Field {
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kNColors,
  // Counts the whole fixed header, not the names above: kNColors is field 19, and the five fields
  // after it are never read.
  kFieldCount = 25
};
constexpr uint32_t kVersion = 7;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColor = 4;
constexpr uint32_t kDirectColor = 5;
constexpr size_t kColorSize = 12;  // one colormap entry

uint32_t BigEndian(std::string_view d, size_t at) {
  // Through unsigned char, since a plain char of 0x80 or more may be negative and would spread its
  // sign over the higher bits.
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint32_t ReadPixel(const unsigned char* p, int bytes, bool msbFirst) {
  uint32_t v = 0;
  // Byte i of the value, counted from the lowest, comes from the far end when the most significant
  // byte is first: the bytes 12 34 give 0x1234 that way and 0x3412 the other.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[msbFirst ? bytes - 1 - i : i]) << (8 * i);
  return v;
}

// A channel's bits scaled to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  // Without a set bit the search for the lowest one below would not end.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift, v = (pixel & mask) >> shift;
  // Adding half of max rounds to the nearest: with the mask 0xF800 max is 31, and v = 16 gives
  // (4080 + 15) / 31 = 132, while v = 31 gives 255.
  return (v * 255 + max / 2) / max;
}

bool Fail(std::string* pError, const std::string& why) {
  if (pError) *pError = "xwd: " + why;
  return false;
}

}  // namespace

bool ParseXwd(std::string_view data, XwdImage* pImage, std::string* pError) {
  if (data.size() < kFieldCount * 4) return Fail(pError, "shorter than its header");
  uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = BigEndian(data, static_cast<size_t>(i) * 4);
  if (h[kFileVersion] != kVersion || h[kHeaderSize] < kFieldCount * 4) return Fail(pError, "not an X window dump");
  if (h[kPixmapFormat] != kZPixmap) return Fail(pError, "not a Z pixmap");
  if (h[kVisualClass] != kTrueColor && h[kVisualClass] != kDirectColor) return Fail(pError, "not a true-colour visual");
  uint32_t bpp = h[kBitsPerPixel], width = h[kPixmapWidth], height = h[kPixmapHeight], stride = h[kBytesPerLine];
  if (bpp != 16 && bpp != 24 && bpp != 32) return Fail(pError, "unsupported bits per pixel");
  // The stride may exceed the pixels' own bits but not fall short: 5 pixels of 24 bits need 120
  // bits, so 15 bytes or more. The products are 64-bit so that a huge header value cannot wrap
  // round and pass.
  if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15 ||
      uint64_t{stride} * 8 < uint64_t{width} * bpp)
    return Fail(pError, "bad image size");
  // The colormap lies between header and pixels, and is skipped even though true colour does not
  // need it.
  uint64_t start = uint64_t{h[kHeaderSize]} + uint64_t{h[kNColors]} * kColorSize;
  if (start + uint64_t{stride} * height > data.size()) return Fail(pError, "image data cut short");
  pImage->nWidth = static_cast<int>(width);
  pImage->nHeight = static_cast<int>(height);
  pImage->pixels.resize(size_t{width} * height);
  int bytes = static_cast<int>(bpp / 8);
  bool msbFirst = h[kByteOrder] != 0;
  for (uint32_t y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<const unsigned char*>(data.data() + start + uint64_t{stride} * y);
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t p = ReadPixel(row + size_t{x} * bytes, bytes, msbFirst);
      pImage->pixels[size_t{y} * width + x] =
          Channel(p, h[kRedMask]) << 16 | Channel(p, h[kGreenMask]) << 8 | Channel(p, h[kBlueMask]);
    }
  }
  return true;
}

bool CaptureScreen(XwdImage* pImage, std::string* pError) {
  ProcessResult r = RunProcess({"xwd", "-root", "-silent"});
  if (!r.Ok()) return Fail(pError, "xwd -root failed (is x11-apps installed?)");
  return ParseXwd(r.sOutput, pImage, pError);
}

}  // namespace kiv::test::e2e
