#include <gtest/gtest.h>
#include <png.h>

#include "bitmap/decode/KivPngDecoder.h"
#include "tests/bitmap/support/ImageFixtures.h"

namespace {

using namespace Kiv::UX::UI::Bitmap;
using kiv::test::Bytes;
using kiv::test::Cut;
using kiv::test::Png;
using kiv::test::PngLayout;
using kiv::test::WithIdatByte;
using kiv::test::WithIhdrSize;

struct Decoded {
  PngResult result = PngResult::Ok;
  int nBpp = 0;
  size_t nStride = 0;
  Bytes pixels;
};

// Open, check the depth, allocate rows of the stream's stride, read, close:
// the steps CreateDIBFromPNGData takes.
Decoded Decode(const Bytes& data) {
  Decoded d;
  SPngReader reader;
  d.result = OpenPngReader(&reader, data.data(), data.size());
  if (d.result == PngResult::Ok) d.result = GetPngStreamDepth(reader, &d.nBpp);
  if (d.result == PngResult::Ok) {
    d.nStride = kiv::test::BmpRowBytes(static_cast<int>(reader.nWidth), d.nBpp);
    d.pixels.assign(d.nStride * reader.nHeight, 0xEE);
    d.result = ReadPngRows(&reader, d.pixels.data(), d.nStride);
  }
  ClosePngReader(&reader);
  return d;
}

struct PngRefusalCase {
  const char* pszName;
  Bytes data;
  PngResult expected;
};

TEST(PngDecoderTest, MalformedAndUnsupportedImagesAreRefused) {
  const Bytes rgb = Png({4, 4, 8, PNG_COLOR_TYPE_RGB});
  const size_t nIdat = kiv::test::FindPngChunk(rgb, "IDAT");
  Bytes badSignature = rgb;
  badSignature[1] = 'Q';
  Bytes badIhdrCrc = rgb;
  badIhdrCrc[kiv::test::FindPngChunk(rgb, "IHDR") + 8] ^= 1;
  const PngRefusalCase cases[] = {
      {"Empty", {}, PngResult::TooShort},
      {"OneByte", Cut(rgb, 1), PngResult::TooShort},
      {"SevenBytes", Cut(rgb, 7), PngResult::TooShort},
      {"SignatureOnly", Cut(rgb, 8), PngResult::LibpngError},
      {"WrongSignature", badSignature, PngResult::BadSignature},
      {"IhdrCut", Cut(rgb, 20), PngResult::LibpngError},
      {"IdatCut", Cut(rgb, nIdat + 10), PngResult::LibpngError},
      {"IendMissing", Cut(rgb, rgb.size() - 12), PngResult::Ok},
      {"BadIhdrCrc", badIhdrCrc, PngResult::LibpngError},
      {"BadIdatCrc", WithIdatByte(rgb, 4, 0x55, false), PngResult::LibpngError},
      {"CorruptZlibHeader", WithIdatByte(rgb, 0, 0xFF, true), PngResult::LibpngError},
      {"CorruptDeflateData", WithIdatByte(rgb, 2, 0xFF, true), PngResult::LibpngError},
      {"HugeIhdrBeyondLibpng", WithIhdrSize(rgb, 0x7FFFFFFF, 0x7FFFFFFF), PngResult::LibpngError},
      {"HugeIhdrBeyondCap", WithIhdrSize(rgb, 100000, 100000), PngResult::ImageTooLarge},
      {"IhdrLargerThanData", WithIhdrSize(rgb, 64, 64), PngResult::LibpngError},
      {"Palette", Png({4, 4, 8, PNG_COLOR_TYPE_PALETTE}), PngResult::UnsupportedDepth},
      {"Grey", Png({4, 4, 8, PNG_COLOR_TYPE_GRAY}), PngResult::UnsupportedDepth},
      {"GreyAlpha8", Png({4, 4, 8, PNG_COLOR_TYPE_GRAY_ALPHA}), PngResult::UnsupportedDepth},
      {"GreyAlpha16", Png({4, 4, 16, PNG_COLOR_TYPE_GRAY_ALPHA}), PngResult::UnsupportedDepth},
      {"Rgb16", Png({4, 4, 16, PNG_COLOR_TYPE_RGB}), PngResult::UnsupportedDepth},
      {"Rgba16", Png({4, 4, 16, PNG_COLOR_TYPE_RGB_ALPHA}), PngResult::UnsupportedDepth},
      {"Grey1", Png({4, 4, 1, PNG_COLOR_TYPE_GRAY}), PngResult::UnsupportedDepth},
  };
  for (const PngRefusalCase& c : cases) EXPECT_EQ(Decode(c.data).result, c.expected) << c.pszName;
}

TEST(PngDecoderTest, LibpngErrorTextIsKept) {
  const Bytes rgb = Png({4, 4, 8, PNG_COLOR_TYPE_RGB});
  SPngReader reader;
  EXPECT_EQ(OpenPngReader(&reader, rgb.data(), 20), PngResult::LibpngError);
  EXPECT_STREQ(reader.szError, "Read Error");
  ClosePngReader(&reader);
}

TEST(PngDecoderTest, RowsShorterThanTheImageAreRefused) {
  const Bytes rgb = Png({4, 4, 8, PNG_COLOR_TYPE_RGB});
  SPngReader reader;
  ASSERT_EQ(OpenPngReader(&reader, rgb.data(), rgb.size()), PngResult::Ok);
  Bytes rows(11 * 4);
  EXPECT_EQ(ReadPngRows(&reader, rows.data(), 11), PngResult::BufferTooSmall);
  ClosePngReader(&reader);
}

}  // namespace
