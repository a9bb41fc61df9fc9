#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include "bitmap/stream/KivImageStream.h"
#include "platform/base/Utf.h"
#include "tests/bitmap/support/ImageFixtures.h"
#include "tests/bitmap/support/StreamProbe.h"
#include "tests/platform/support/TempDir.h"

namespace {

using namespace Kiv::UX::UI::Bitmap;
using kiv::test::BmpLayout;
using kiv::test::Bytes;
using kiv::test::CTempDir;
using kiv::test::PngLayout;
using kiv::test::StreamImage;
using kiv::test::Wide;

std::string Narrow(const std::u16string& s) { return kiv::platform::Utf16ToUtf8(s); }

TEST(LoadImageFileTest, BmpFileShowsItsLastStoredRowOnTop) {
  const BmpLayout layout{2, 2, 24};
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  const CTempDir dir;
  const auto file = dir.Write("image.bmp", kiv::test::MakeBmp(layout, rows));
  CKivImageStream stream;
  ASSERT_EQ(stream.LoadImage(Wide(file).c_str()), S_OK);
  StreamImage image;
  ASSERT_TRUE(kiv::test::ReadStreamImage(stream, &image));
  EXPECT_EQ(image.pixels, (Bytes{7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}));
}

TEST(LoadImageFileTest, PngFileDecodes) {
  const PngLayout layout{2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA};
  const CTempDir dir;
  const auto file = dir.Write("image.png", kiv::test::MakePng(layout, {10, 20, 30, 40, 50, 60, 70, 80}));
  CKivImageStream stream;
  ASSERT_EQ(stream.LoadImage(Wide(file).c_str()), S_OK);
  StreamImage image;
  ASSERT_TRUE(kiv::test::ReadStreamImage(stream, &image));
  EXPECT_EQ(image.pixels, (Bytes{30, 20, 10, 40, 70, 60, 50, 80}));
}

TEST(LoadImageFileTest, ReplacesTheImageAndAFailureLeavesNone) {
  const PngLayout layout{3, 3, 8, PNG_COLOR_TYPE_RGB};
  const CTempDir dir;
  const auto good = dir.Write("good.png", kiv::test::MakePng(layout, kiv::test::PngPatternPixels(layout)));
  const auto bad = dir.Write("bad.png", Bytes{0x89, 'P', 'N', 'G'});
  CKivImageStream stream;
  ASSERT_EQ(stream.CreateDIB(7, 7, 16), S_OK);
  ASSERT_EQ(stream.LoadImage(Wide(good).c_str()), S_OK);
  SImageStreamInfo info{};
  ASSERT_EQ(stream.GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.m_nWidth, 3);
  EXPECT_EQ(info.m_PixelFormat.m_nBpp, 24);
  EXPECT_EQ(stream.LoadImage(Wide(bad).c_str()), E_FAIL);
  EXPECT_TRUE(FAILED(stream.GetImageInfo(&info)));
  EXPECT_TRUE(kiv::test::IsLeftFree(stream));
}

// A bitmap resource's bytes (no file header) are recognised from memory only.
TEST(LoadImageFileTest, HeaderlessDibInAFileIsNotBmp) {
  const BmpLayout layout{2, 2, 24, 0, 40, 0, 0, false, false};
  const Bytes dib = kiv::test::MakeBmp(layout, kiv::test::BmpPatternRows(layout));
  const CTempDir dir;
  const auto file = dir.Write("dib.bin", dib);
  kiv::test::CLogCapture capture;
  CKivImageStream stream;
  EXPECT_EQ(stream.LoadImage(Wide(file).c_str()), E_FAIL);
  EXPECT_EQ(kiv::test::ErrorMessages(capture),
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
  EXPECT_EQ(kiv::test::ErrorMessages(capture), (std::vector<std::string>{open, open, "Unknown data type."}));
}

TEST(LoadImageFileTest, NullPathAndEmptyFile) {
  CKivImageStream stream;
  EXPECT_EQ(stream.LoadImage(nullptr), E_FAIL);
  const CTempDir dir;
  const auto empty = dir.Write("empty.png", Bytes{});
  kiv::test::CLogCapture capture;
  EXPECT_EQ(stream.LoadImage(Wide(empty).c_str()), E_FAIL);
  EXPECT_EQ(
      kiv::test::ErrorMessages(capture),
      (std::vector<std::string>{"nLength < 8.", "CreateDIBFromPNGData() failed.[0x80070057]", "Unknown data type."}));
}

// The decoders take an int length: a larger file is refused before a byte of
// it is read (the file is sparse, so it costs no disk space).
TEST(LoadImageFileTest, FilesOverTwoGibibytesAreRefused) {
  const BmpLayout layout{2, 2, 24};
  const CTempDir dir;
  const auto file = dir.Write("huge.bmp", kiv::test::MakeBmp(layout, kiv::test::BmpPatternRows(layout)));
  ASSERT_EQ(::truncate(file.c_str(), off_t{1} << 31), 0);
  kiv::test::CLogCapture capture;
  CKivImageStream stream;
  EXPECT_EQ(stream.LoadImage(Wide(file).c_str()), E_FAIL);
  const std::string refusal = "the file is larger than 2 GiB.(2147483648 bytes)";
  EXPECT_EQ(kiv::test::ErrorMessages(capture), (std::vector<std::string>{refusal, refusal, "Unknown data type."}));
}

}  // namespace
