#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include "bitmap/stream/KivImageStream.h"
#include "platform/base/Utf.h"
#include "tests/bitmap/support/ImageFixtures.h"
#include "tests/bitmap/support/StreamProbe.h"
#include "tests/bitmap/support/TempFile.h"

namespace {

using namespace Kiv::UX::UI::Bitmap;
using KivTest::BmpLayout;
using KivTest::Bytes;
using KivTest::PngLayout;
using KivTest::StreamImage;
using KivTest::TempFile;

std::string Narrow(const std::u16string& s) { return kiv::platform::Utf16ToUtf8(s); }

TEST(LoadImageFileTest, BmpFileShowsItsLastStoredRowOnTop) {
  const BmpLayout layout{2, 2, 24};
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  TempFile file("image.bmp", KivTest::MakeBmp(layout, rows));
  CKivImageStream stream;
  ASSERT_EQ(stream.LoadImage(file.WidePath().c_str()), S_OK);
  StreamImage image;
  ASSERT_TRUE(KivTest::ReadStreamImage(stream, &image));
  EXPECT_EQ(image.pixels, (Bytes{7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}));
}

TEST(LoadImageFileTest, PngFileDecodes) {
  const PngLayout layout{2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA};
  TempFile file("image.png", KivTest::MakePng(layout, {10, 20, 30, 40, 50, 60, 70, 80}));
  CKivImageStream stream;
  ASSERT_EQ(stream.LoadImage(file.WidePath().c_str()), S_OK);
  StreamImage image;
  ASSERT_TRUE(KivTest::ReadStreamImage(stream, &image));
  EXPECT_EQ(image.pixels, (Bytes{30, 20, 10, 40, 70, 60, 50, 80}));
}

TEST(LoadImageFileTest, ReplacesTheImageAndAFailureLeavesNone) {
  const PngLayout layout{3, 3, 8, PNG_COLOR_TYPE_RGB};
  TempFile good("good.png", KivTest::MakePng(layout, KivTest::PngPatternPixels(layout)));
  TempFile bad("bad.png", {0x89, 'P', 'N', 'G'});
  CKivImageStream stream;
  ASSERT_EQ(stream.CreateDIB(7, 7, 16), S_OK);
  ASSERT_EQ(stream.LoadImage(good.WidePath().c_str()), S_OK);
  SImageStreamInfo info{};
  ASSERT_EQ(stream.GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.m_nWidth, 3);
  EXPECT_EQ(info.m_PixelFormat.m_nBpp, 24);
  EXPECT_EQ(stream.LoadImage(bad.WidePath().c_str()), E_FAIL);
  EXPECT_TRUE(FAILED(stream.GetImageInfo(&info)));
  EXPECT_TRUE(KivTest::IsLeftFree(stream));
}

// A bitmap resource's bytes (no file header) are recognised from memory only.
TEST(LoadImageFileTest, HeaderlessDibInAFileIsNotBmp) {
  const BmpLayout layout{2, 2, 24, 0, 40, 0, 0, false, false};
  const Bytes dib = KivTest::MakeBmp(layout, KivTest::BmpPatternRows(layout));
  TempFile file("dib.bin", dib);
  kiv::test::CLogCapture capture;
  CKivImageStream stream;
  EXPECT_EQ(stream.LoadImage(file.WidePath().c_str()), E_FAIL);
  EXPECT_EQ(KivTest::ErrorMessages(capture),
            (std::vector<std::string>{"png_sig_cmp() failed.", "CreateDIBFromPNGData() failed.[0x80004005]",
                                      "Unknown data type."}));
  EXPECT_EQ(stream.LoadImageOnMemory(dib.data(), static_cast<int>(dib.size())), S_OK);
}

TEST(LoadImageFileTest, MissingFileIsReportedByBothLoadersAndOnce) {
  const std::u16string path = u"/nonexistent-kiv-folder/image.png";
  kiv::test::CLogCapture capture;
  CKivImageStream stream;
  EXPECT_EQ(stream.LoadImage(path.c_str()), E_FAIL);
  const std::string open = "CreateFile( \"" + Narrow(path) + "\" ) failed.[3]";
  EXPECT_EQ(KivTest::ErrorMessages(capture), (std::vector<std::string>{open, open, "Unknown data type."}));
}

TEST(LoadImageFileTest, NullPathAndEmptyFile) {
  CKivImageStream stream;
  EXPECT_EQ(stream.LoadImage(nullptr), E_FAIL);
  TempFile empty("empty.png", {});
  kiv::test::CLogCapture capture;
  EXPECT_EQ(stream.LoadImage(empty.WidePath().c_str()), E_FAIL);
  EXPECT_EQ(
      KivTest::ErrorMessages(capture),
      (std::vector<std::string>{"nLength < 8.", "CreateDIBFromPNGData() failed.[0x80070057]", "Unknown data type."}));
}

// The decoders take an int length: a larger file is refused before a byte of
// it is read (the file is sparse, so it costs no disk space).
TEST(LoadImageFileTest, FilesOverTwoGibibytesAreRefused) {
  const BmpLayout layout{2, 2, 24};
  TempFile file("huge.bmp", KivTest::MakeBmp(layout, KivTest::BmpPatternRows(layout)));
  ASSERT_EQ(::truncate(file.Path().c_str(), off_t{1} << 31), 0);
  kiv::test::CLogCapture capture;
  CKivImageStream stream;
  EXPECT_EQ(stream.LoadImage(file.WidePath().c_str()), E_FAIL);
  const std::string refusal = "the file is larger than 2 GiB.(2147483648 bytes)";
  EXPECT_EQ(KivTest::ErrorMessages(capture), (std::vector<std::string>{refusal, refusal, "Unknown data type."}));
}

}  // namespace
