#include <gtest/gtest.h>
#include <png.h>

#include <climits>

#include "bitmap/stream/KivImageStream.h"
#include "platform/base/Handles.h"
#include "tests/bitmap/support/ImageFixtures.h"
#include "tests/bitmap/support/StreamProbe.h"

namespace {

using namespace Kiv::UX::UI::Bitmap;
using kiv::test::Bmp;
using kiv::test::BmpLayout;
using kiv::test::Bytes;
using kiv::test::Cut;
using kiv::test::Png;
using kiv::test::PngLayout;
using kiv::test::StreamImage;
using kiv::test::WithField;
using kiv::test::WithIdatByte;
using kiv::test::WithIhdrSize;

HRESULT Load(CKivImageStream& stream, const Bytes& data) {
  return stream.LoadImageOnMemory(data.data(), static_cast<int>(data.size()));
}

struct BmpCase {
  const char* pszName;
  BmpLayout layout;
};

class LoadBmpTest : public ::testing::TestWithParam<BmpCase> {};

// The stream gets the file's depth and its rows unchanged, top row first.
TEST_P(LoadBmpTest, EveryPixelAsStored) {
  const BmpLayout& layout = GetParam().layout;
  const Bytes stored = kiv::test::BmpPatternRows(layout);
  CKivImageStream stream;
  ASSERT_EQ(Load(stream, kiv::test::MakeBmp(layout, stored)), S_OK);
  StreamImage image;
  ASSERT_TRUE(kiv::test::ReadStreamImage(stream, &image));
  const int nRows = layout.nHeight < 0 ? -layout.nHeight : layout.nHeight;
  EXPECT_EQ(image.info.m_nWidth, layout.nWidth);
  EXPECT_EQ(image.info.m_nHeight, nRows);
  EXPECT_EQ(image.info.m_PixelFormat.m_nBpp, layout.nBitCount);
  const size_t nStride = kiv::test::BmpRowBytes(layout.nWidth, layout.nBitCount);
  ASSERT_EQ(static_cast<size_t>(image.info.m_nStride), nStride);
  for (int y = 0; y < nRows; ++y) {
    const int nStored = layout.nHeight < 0 ? y : nRows - 1 - y;
    for (size_t i = 0; i < static_cast<size_t>(layout.nWidth * layout.nBitCount / 8); ++i)
      ASSERT_EQ(image.pixels[static_cast<size_t>(y) * nStride + i], stored[static_cast<size_t>(nStored) * nStride + i])
          << "row " << y << " byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, LoadBmpTest,
    ::testing::Values(BmpCase{"Bits16BottomUp", {3, 2, 16}}, BmpCase{"Bits16TopDown", {3, -2, 16}},
                      BmpCase{"Bits24BottomUp", {2, 2, 24}}, BmpCase{"Bits24TopDown", {2, -2, 24}},
                      BmpCase{"Bits24Width5", {5, 3, 24}}, BmpCase{"Bits32BottomUp", {3, 3, 32}},
                      BmpCase{"Bits32TopDown", {3, -3, 32}}, BmpCase{"V5Header", {2, 2, 32, 3, 124, 0, 0, true}},
                      BmpCase{"MasksAfterHeader", {3, 2, 16, 3, 40, 0, 0, true}},
                      BmpCase{"GapBeforeRows", {2, 2, 24, 0, 40, 0, 6}},
                      BmpCase{"HeaderlessDibBottomUp", {2, 2, 24, 0, 40, 0, 0, false, false}},
                      BmpCase{"HeaderlessDibTopDown16", {3, -2, 16, 0, 40, 0, 0, false, false}},
                      BmpCase{"HeaderlessDibWithMasks", {2, 2, 32, 3, 40, 0, 0, true, false}},
                      BmpCase{"HeaderlessDibWithColourTable", {2, 2, 24, 0, 40, 2, 0, false, false}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(LoadImageOnMemoryTest, SixteenBitPixelsReadAsFiveSixFive) {
  const BmpLayout layout{2, 1, 16};
  const Bytes data = kiv::test::MakeBmp(layout, {0xFF, 0xFF, 0x1F, 0x00});
  CKivImageStream stream;
  ASSERT_EQ(Load(stream, data), S_OK);
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  ASSERT_EQ(stream.LockImage(&pPixel, &hLock), S_OK);
  DWORD dwColor = 0;
  EXPECT_EQ(stream.GetPixel(0, 0, &dwColor), S_OK);
  EXPECT_EQ(dwColor, 0x00F8FCF8u);
  EXPECT_EQ(stream.GetPixel(1, 0, &dwColor), S_OK);
  EXPECT_EQ(dwColor, 0x000000F8u);  // 0x001F is blue
  EXPECT_EQ(stream.UnlockImage(hLock), S_OK);
}

TEST(LoadImageOnMemoryTest, ThirtyTwoBitPixelsKeepTheirFourthByteAsAlpha) {
  const BmpLayout layout{1, 1, 32};
  CKivImageStream stream;
  ASSERT_EQ(Load(stream, kiv::test::MakeBmp(layout, {0x10, 0x20, 0x30, 0x80})), S_OK);
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  ASSERT_EQ(stream.LockImage(&pPixel, &hLock), S_OK);
  DWORD dwColor = 0;
  EXPECT_EQ(stream.GetPixel(0, 0, &dwColor), S_OK);
  EXPECT_EQ(dwColor, 0x80302010u);
  EXPECT_EQ(stream.UnlockImage(hLock), S_OK);
}

class LoadPngTest : public ::testing::TestWithParam<PngLayout> {};

// 8-bit RGB gives a 24-bit stream, RGBA a 32-bit one; red and blue swap.
TEST_P(LoadPngTest, EveryPixelAsBlueGreenRedAlpha) {
  const PngLayout& layout = GetParam();
  const Bytes source = kiv::test::PngPatternPixels(layout);
  CKivImageStream stream;
  ASSERT_EQ(Load(stream, kiv::test::MakePng(layout, source)), S_OK);
  StreamImage image;
  ASSERT_TRUE(kiv::test::ReadStreamImage(stream, &image));
  const int nChannels = kiv::test::PngChannels(layout.nColorType);
  EXPECT_EQ(image.info.m_nWidth, layout.nWidth);
  EXPECT_EQ(image.info.m_nHeight, layout.nHeight);
  ASSERT_EQ(image.info.m_PixelFormat.m_nBpp, nChannels * 8);
  const size_t nStride = static_cast<size_t>(image.info.m_nStride);
  for (int y = 0; y < layout.nHeight; ++y) {
    for (int x = 0; x < layout.nWidth; ++x) {
      const uint8_t* s = &source[static_cast<size_t>((y * layout.nWidth + x) * nChannels)];
      const uint8_t* o = &image.pixels[static_cast<size_t>(y) * nStride + static_cast<size_t>(x * nChannels)];
      ASSERT_EQ(o[0], s[2]) << x << "," << y;
      ASSERT_EQ(o[1], s[1]) << x << "," << y;
      ASSERT_EQ(o[2], s[0]) << x << "," << y;
      if (nChannels == 4) {
        ASSERT_EQ(o[3], s[3]) << x << "," << y;
      }
    }
    for (size_t i = static_cast<size_t>(layout.nWidth * nChannels); i < nStride; ++i)
      ASSERT_EQ(image.pixels[static_cast<size_t>(y) * nStride + i], 0) << "padding of row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, LoadPngTest,
                         ::testing::Values(PngLayout{3, 2, 8, PNG_COLOR_TYPE_RGB},
                                           PngLayout{5, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA},
                                           PngLayout{9, 7, 8, PNG_COLOR_TYPE_RGB, true},
                                           PngLayout{11, 13, 8, PNG_COLOR_TYPE_RGB_ALPHA, true}));

// ---- refusals ----------------------------------------------------------------

// 5-5-5 masks in place of the 5-6-5 ones after a 40-byte header.
Bytes MaskedAs555(Bytes data) {
  kiv::test::PutLittleEndian32(data, 54, 0x7C00);
  kiv::test::PutLittleEndian32(data, 58, 0x03E0);
  kiv::test::PutLittleEndian32(data, 62, 0x001F);
  return data;
}
struct LoadRefusalCase {
  std::string sName;
  Bytes data;
  HRESULT hrExpected;
};

std::vector<LoadRefusalCase> LoadRefusalCases() {
  const Bytes bmp = Bmp({2, 2, 24});
  const Bytes dib = Bmp({2, 2, 24, 0, 40, 0, 0, false, false});
  const Bytes png = Png({4, 4, 8, PNG_COLOR_TYPE_RGB});
  Bytes badSignature = png;
  badSignature[3] = 'X';
  Bytes badIhdrCrc = png;
  badIhdrCrc[kiv::test::FindPngChunk(png, "IHDR") + 16] ^= 0x01;
  return {
      {"OneByte", Cut(png, 1), E_FAIL},
      {"TwoBytes", Cut(png, 2), E_FAIL},
      {"TwoBytesBM", Cut(bmp, 2), E_INVALIDARG},
      {"SevenBytes", Cut(png, 7), E_FAIL},
      {"EightBytes", Cut(png, 8), E_FAIL},
      {"EightBytesOfDib", Cut(dib, 8), E_INVALIDARG},
      {"BmpHeaderCut", Cut(bmp, 53), E_INVALIDARG},
      {"BmpRowCut", Cut(bmp, bmp.size() - 1), E_INVALIDARG},
      {"DibHeaderCut", Cut(dib, 39), E_INVALIDARG},
      {"DibRowCut", Cut(dib, dib.size() - 3), E_INVALIDARG},
      {"BmpPixelOffsetInsideHeader", WithField(bmp, 10, 14), E_INVALIDARG},
      {"BmpPixelOffsetPastEnd", WithField(bmp, 10, 0x7FFFFFFF), E_INVALIDARG},
      {"BmpHeightIntMin", WithField(bmp, 22, 0x80000000u), E_INVALIDARG},
      {"BmpHugeDimensions", WithField(WithField(bmp, 18, 0x10000), 22, 0x10000), E_OUTOFMEMORY},
      {"BmpZeroWidth", WithField(bmp, 18, 0), E_INVALIDARG},
      {"BmpNegativeWidth", WithField(bmp, 18, 0xFFFFFFFEu), E_INVALIDARG},
      {"BmpBits8", Bmp({4, 2, 8}), E_INVALIDARG},
      {"BmpRle8", Bmp({4, 2, 8, 1}), E_INVALIDARG},
      {"BmpRle4", Bmp({4, 2, 4, 2}), E_INVALIDARG},
      {"Bmp24BitsMarkedRle", Bmp({2, 2, 24, 1}), E_INVALIDARG},
      {"DibInFileHeaderlessCoreHeader", WithField(dib, 0, 12), E_FAIL},  // not 40: goes to the PNG decoder
      {"PngWrongSignature", badSignature, E_FAIL},
      {"PngIhdrCut", Cut(png, 24), E_FAIL},
      {"PngIdatCut", Cut(png, kiv::test::FindPngChunk(png, "IDAT") + 12), E_FAIL},
      {"PngBadIhdrCrc", badIhdrCrc, E_FAIL},
      {"PngBadIdatCrc", WithIdatByte(png, 3, 0x55, false), E_FAIL},
      {"PngCorruptZlib", WithIdatByte(png, 0, 0xFF, true), E_FAIL},
      {"PngCorruptDeflate", WithIdatByte(png, 2, 0xFF, true), E_FAIL},
      {"PngHugeIhdr", WithIhdrSize(png, 0x7FFFFFFF, 0x7FFFFFFF), E_FAIL},
      {"PngIhdrBeyondCap", WithIhdrSize(png, 60000, 60000), E_FAIL},
      {"PngIhdrLargerThanData", WithIhdrSize(png, 300, 300), E_FAIL},
      {"PngPalette", Png({4, 4, 8, PNG_COLOR_TYPE_PALETTE}), E_FAIL},
      {"PngGrey", Png({4, 4, 8, PNG_COLOR_TYPE_GRAY}), E_FAIL},
      {"PngGreyAlpha8", Png({4, 4, 8, PNG_COLOR_TYPE_GRAY_ALPHA}), E_FAIL},
      {"PngGreyAlpha16", Png({4, 4, 16, PNG_COLOR_TYPE_GRAY_ALPHA}), E_FAIL},
      {"PngRgb16", Png({4, 4, 16, PNG_COLOR_TYPE_RGB}), E_FAIL},
      {"PngRgba16", Png({4, 4, 16, PNG_COLOR_TYPE_RGB_ALPHA}), E_FAIL},
  };
}

// Each malformed or refused input ends in its result, leaves no image, no
// lock and no GDI object behind.
TEST(LoadImageOnMemoryTest, MalformedInputsAreRefused) {
  {
    // The platform's desktop objects and the error log's lock are made on first use.
    CKivImageStream warmUp;
    ASSERT_EQ(warmUp.CreateDIB(1, 1, 32), S_OK);
    const BYTE one = 0;
    ASSERT_EQ(warmUp.LoadImageOnMemory(&one, 1), E_FAIL);
  }
  for (const LoadRefusalCase& c : LoadRefusalCases()) {
    const size_t nLive = kiv::platform::LiveHandleCount();
    {
      CKivImageStream stream;
      EXPECT_EQ(Load(stream, c.data), c.hrExpected) << c.sName;
      SImageStreamInfo info{};
      EXPECT_TRUE(FAILED(stream.GetImageInfo(&info))) << c.sName << ": a failed load keeps no image";
      EXPECT_TRUE(kiv::test::IsLeftFree(stream)) << c.sName;
    }
    EXPECT_EQ(kiv::platform::LiveHandleCount(), nLive) << c.sName;
  }
}

TEST(LoadImageOnMemoryTest, ArgumentChecks) {
  CKivImageStream stream;
  const BYTE data[8] = {};
  EXPECT_EQ(stream.LoadImageOnMemory(nullptr, 8), E_INVALIDARG);
  EXPECT_EQ(stream.LoadImageOnMemory(data, 0), E_INVALIDARG);
  EXPECT_EQ(stream.LoadImageOnMemory(data, -1), E_INVALIDARG);
  EXPECT_EQ(stream.LoadImageOnMemory(data, INT_MIN), E_INVALIDARG);
}

TEST(LoadImageOnMemoryTest, MessagesOfTheRefusals) {
  struct Case {
    Bytes data;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {Cut(Png({4, 4, 8, PNG_COLOR_TYPE_RGB}), 7), {"nLength < 8.", "Unknown data type."}},
      {Bmp({4, 2, 8}),
       {"pInfo->bmiHeader.biBitCount is not supported.(8)", "CreateDIBFromBMPINFO() failed.[0x80070057]"}},
      {Png({4, 4, 8, PNG_COLOR_TYPE_PALETTE}), {"invalid pixel depth.", "Unknown data type."}},
      {MaskedAs555(Bmp({1, 1, 16, 3, 40, 0, 0, true})),
       {"the colour masks are not supported.(R 0x00007C00, G 0x000003E0, B 0x0000001F)",
        "CreateDIBFromBMPINFO() failed.[0x80070057]"}},
      {Cut(Bmp({1, 1, 16, 3, 40, 0, 0, true}), 14 + 48),
       {"the colour masks are outside the data.(nLength 48)", "CreateDIBFromBMPINFO() failed.[0x80070057]"}},
      {Bmp({0, 2, 24}),
       {"lWidth <= 0 || lHeight <= 0.", "CreateDIB() failed.[0x80070057]",
        "CreateDIBFromBMPINFO() failed.[0x80070057]"}},
  };
  for (const Case& c : cases) {
    kiv::test::CLogCapture capture;
    CKivImageStream stream;
    EXPECT_TRUE(FAILED(Load(stream, c.data)));
    EXPECT_EQ(kiv::test::ErrorMessages(capture), c.messages);
  }
}

TEST(LoadImageOnMemoryTest, LibpngErrorsAreReportedWithTheirText) {
  kiv::test::CLogCapture capture;
  CKivImageStream stream;
  const Bytes png = Png({4, 4, 8, PNG_COLOR_TYPE_RGB});
  EXPECT_EQ(Load(stream, Cut(png, 24)), E_FAIL);
  EXPECT_EQ(kiv::test::ErrorMessages(capture),
            (std::vector<std::string>{"png_read_info() failed.(Read Error)", "Unknown data type."}));
}

}  // namespace
