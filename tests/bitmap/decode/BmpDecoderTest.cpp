/*
 * Tests how BMP headers are read, both as whole files and as bare DIBs. The helper Read chooses
 * the route by signature, and the tests compare its result code and whether the row pointer was
 * set. Malformed input comes from a table that mostly damages one field of a valid image made by
 * the fixtures. Further tests cover accepted colour masks, empty sizes and the signature check
 * itself.
 */
#include <gtest/gtest.h>

#include <climits>

#include "bitmap/decode/KivBmpDecoder.h"
#include "tests/bitmap/support/ImageFixtures.h"

namespace {

using namespace Kiv::UX::UI::Bitmap;
using kiv::test::BmpLayout;
using kiv::test::Bytes;
using kiv::test::WithField;

// Reads a BMP file or a DIB as LoadImageOnMemory would route it.
BmpResult Read(const Bytes& data, SBmpImage* pImage) {
  if (HasBmpSignature(data.data(), data.size())) {
    size_t nOffset = 0;
    const BmpResult r = ReadBmpFilePixelOffset(data.data(), data.size(), &nOffset);
    if (r != BmpResult::Ok) return r;
    return ReadBmpInfo(data.data() + kBmpFileHeaderSize, data.size() - kBmpFileHeaderSize, nOffset, pImage);
  }
  // PackedDibPixelOffset gets a pointer without a length, so the data must be known to hold a full
  // info header before the call.
  if (data.size() < kBmpInfoHeaderSize) return BmpResult::HeaderTooShort;
  return ReadBmpInfo(data.data(), data.size(), PackedDibPixelOffset(data.data()), pImage);
}

struct BmpRefusalCase {
  const char* pszName;
  Bytes data;
  BmpResult expected;
};

// Drops bytes from the end; nDrop must not exceed the size. Passing size() - 53, as one case does,
// keeps exactly 53 bytes.
Bytes Truncated(Bytes data, size_t nDrop) {
  data.resize(data.size() - nDrop);
  return data;
}

// Red, green and blue masks of a file whose masks start at offset 14 + 40.
Bytes WithMasks(Bytes data, uint32_t dwRed, uint32_t dwGreen, uint32_t dwBlue) {
  return WithField(WithField(WithField(std::move(data), 54, dwRed), 58, dwGreen), 62, dwBlue);
}

std::vector<BmpRefusalCase> BmpRefusalCases() {
  const BmpLayout file{2, 2, 24};
  // Several cases alter this file. Height 0x80000000 is the one 32-bit value whose negation does
  // not fit, and 20000 by 20000 pixels at 3 bytes would take 1.2 billion bytes.
  const Bytes good = kiv::test::MakeBmp(file, kiv::test::BmpPatternRows(file));
  // The last false leaves out the file header, so Read takes its DIB route and field offsets are
  // 14 lower.
  const BmpLayout dib{2, 2, 24, 0, 40, 0, 0, false, false};
  const Bytes goodDib = kiv::test::MakeBmp(dib, kiv::test::BmpPatternRows(dib));
  auto layout = [](int w, int h, int bpp, uint32_t comp) { return BmpLayout{w, h, bpp, comp}; };
  auto bmp = [](const BmpLayout& s) { return kiv::test::MakeBmp(s, kiv::test::BmpPatternRows(s)); };
  // Compression 3 means bit fields: three 4-byte masks follow the 40-byte header at 54, 58 and 62,
  // and the rows start at 66. Cutting at 14 + 48 loses the last mask, and a pixel offset of 54
  // would lay the rows over the masks.
  const Bytes masked16 = bmp(BmpLayout{2, 2, 16, 3, 40, 0, 0, true});
  const Bytes masked32 = bmp(BmpLayout{2, 2, 32, 3, 40, 0, 0, true});
  // The 124-byte header holds its masks inside, at the same file offsets, so WithMasks works on it
  // too.
  const Bytes v5 = bmp(BmpLayout{2, 2, 32, 3, 124, 0, 0, true});
  // In a file, field 10 is the pixel offset, 14 the header size, 18 the width and 22 the height.
  // The headers end at 54, and two rows of 2 pixels at 24 bits take 8 bytes each with padding.
  // Pixel offset 56 thus leaves 14 of the 16 bytes needed and counts as truncated rows, while 40
  // and 53 point into the headers and count as invalid offsets. The DIB's colour count sits at 32,
  // which is 46 in a file.
  return {
      {"FileHeaderOnly", Bytes(good.begin(), good.begin() + 14), BmpResult::HeaderTooShort},
      {"InfoHeaderCut", Truncated(good, good.size() - 53), BmpResult::HeaderTooShort},
      {"DibHeaderCut", Bytes(goodDib.begin(), goodDib.begin() + 39), BmpResult::HeaderTooShort},
      {"LastRowCut", Truncated(good, 1), BmpResult::RowsTruncated},
      {"DibLastRowCut", Truncated(goodDib, 1), BmpResult::RowsTruncated},
      {"NoRowsAtAll", Bytes(good.begin(), good.begin() + 54), BmpResult::RowsTruncated},
      {"CoreHeader", WithField(good, 14, 12), BmpResult::HeaderSizeUnsupported},
      {"Bits8", bmp(layout(4, 2, 8, 0)), BmpResult::BitCountUnsupported},
      {"Rle8", bmp(layout(4, 2, 8, 1)), BmpResult::BitCountUnsupported},
      {"Rle4", bmp(layout(4, 2, 4, 2)), BmpResult::BitCountUnsupported},
      {"Bits24MarkedRle8", bmp(layout(2, 2, 24, 1)), BmpResult::CompressionUnsupported},
      {"Jpeg", bmp(layout(2, 2, 24, 4)), BmpResult::CompressionUnsupported},
      {"HeightIntMin", WithField(good, 22, 0x80000000u), BmpResult::HeightInvalid},
      {"HugeWidth", WithField(good, 18, 0x7FFFFFFFu), BmpResult::ImageTooLarge},
      {"HugeArea", WithField(WithField(good, 18, 20000), 22, 20000), BmpResult::ImageTooLarge},
      {"OffsetInsideHeader", WithField(good, 10, 40), BmpResult::PixelOffsetInvalid},
      {"OffsetInsideInfoHeader", WithField(good, 10, 53), BmpResult::PixelOffsetInvalid},
      {"OffsetPastEnd", WithField(good, 10, static_cast<uint32_t>(good.size() + 1)), BmpResult::PixelOffsetInvalid},
      {"OffsetLeavesTooFewRows", WithField(good, 10, 56), BmpResult::RowsTruncated},
      {"DibColourTablePastEnd", WithField(goodDib, 32, 0x40000000u), BmpResult::PixelOffsetInvalid},
      {"Masks555", WithMasks(masked16, 0x7C00, 0x03E0, 0x001F), BmpResult::MasksUnsupported},
      {"Masks565Swapped", WithMasks(masked16, 0x001F, 0x07E0, 0xF800), BmpResult::MasksUnsupported},
      {"Masks32RedBlueSwapped", WithMasks(masked32, 0xFF, 0xFF00, 0xFF0000), BmpResult::MasksUnsupported},
      {"Masks32Shifted", WithMasks(masked32, 0xFF000000u, 0xFF0000, 0xFF00), BmpResult::MasksUnsupported},
      {"Masks16AsFor32", WithMasks(masked16, 0xFF0000, 0xFF00, 0xFF), BmpResult::MasksUnsupported},
      {"V5ZeroMasks", WithMasks(v5, 0, 0, 0), BmpResult::MasksUnsupported},
      {"V5Masks555", WithMasks(bmp(BmpLayout{2, 2, 16, 3, 124, 0, 0, true}), 0x7C00, 0x03E0, 0x1F),
       BmpResult::MasksUnsupported},
      {"MasksCut", Bytes(masked16.begin(), masked16.begin() + 14 + 48), BmpResult::MasksTruncated},
      {"RowsOverTheMasks", WithField(masked16, 10, 54), BmpResult::PixelOffsetInvalid},
  };
}

TEST(BmpDecoderTest, MalformedHeadersAreRefused) {
  for (const BmpRefusalCase& c : BmpRefusalCases()) {
    // Cleared for every case, so the null check below shows that a refusal did not leave a row
    // pointer behind.
    SBmpImage image{};
    EXPECT_EQ(Read(c.data, &image), c.expected) << c.pszName;
    EXPECT_EQ(image.pRows, nullptr) << c.pszName;
  }
}

// The masks that the stream's own layouts have, after a 40-byte header or
// inside a larger one.
TEST(BmpDecoderTest, MasksOfTheStreamsLayoutAreAccepted) {
  // The third value is the bit count and the fifth the header size. The last layout has no file
  // header and so covers masks in a bare DIB.
  const BmpLayout layouts[] = {{2, 2, 16, 3, 40, 0, 0, true}, {2, 2, 32, 3, 40, 0, 0, true},
                               {2, 2, 24, 3, 40, 0, 0, true}, {2, 2, 32, 3, 124, 0, 0, true},
                               {2, 2, 16, 3, 56, 0, 0, true}, {2, 2, 16, 3, 40, 0, 0, true, false}};
  for (const BmpLayout& layout : layouts) {
    SBmpImage image{};
    EXPECT_EQ(Read(kiv::test::MakeBmp(layout, kiv::test::BmpPatternRows(layout)), &image), BmpResult::Ok)
        << layout.nBitCount << " bits, header " << layout.dwHeaderSize;
    EXPECT_NE(image.pRows, nullptr);
  }
}

TEST(BmpDecoderTest, EmptySizesPassWithoutRows) {
  // Creating the image refuses a width below 1 or a height of 0.
  for (auto [w, h] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-3, 2}}) {
    // Starts from a valid 2 by 2 file and overwrites its size fields, so the rest of the header
    // stays consistent. A width of -3 is stored as 0xFFFFFFFD.
    const BmpLayout layout{2, 2, 24};
    Bytes data = kiv::test::MakeBmp(layout, kiv::test::BmpPatternRows(layout));
    kiv::test::PutLittleEndian32(data, 18, static_cast<uint32_t>(w));
    kiv::test::PutLittleEndian32(data, 22, static_cast<uint32_t>(h));
    SBmpImage image{};
    // Ok does not promise rows: a caller has to expect a null pRows for these sizes.
    EXPECT_EQ(Read(data, &image), BmpResult::Ok);
    EXPECT_EQ(image.pRows, nullptr);
  }
}

TEST(BmpDecoderTest, Signature) {
  const BYTE bm[] = {'B', 'M'};
  EXPECT_TRUE(HasBmpSignature(bm, 2));
  // One byte is too short even though it matches, and a null pointer is refused whatever length
  // comes with it.
  EXPECT_FALSE(HasBmpSignature(bm, 1));
  EXPECT_FALSE(HasBmpSignature(nullptr, 2));
}

}  // namespace
