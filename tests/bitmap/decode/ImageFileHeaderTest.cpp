/*
 * Writes small PNG and BMP files to a temporary folder and puts each through two paths:
 * DecodedImageFileBytes, which announces a size, and the factory's OpenImage. Both must accept or
 * both must refuse, and for accepted files the announced size must equal stride times height of
 * the opened image as well as a figure worked out by hand.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <optional>

#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivImageFileHeader.h"
#include "bitmap/factory/KivImageStreamFactory.h"
#include "tests/bitmap/support/ImageFixtures.h"
#include "tests/platform/support/TempDir.h"

namespace {

using namespace Kiv::UX::UI::Bitmap;
using kiv::test::Bmp;
using kiv::test::BmpLayout;
using kiv::test::Bytes;
using kiv::test::PngLayout;

// What the header announces is what the decoder then allocates, and a header
// the decoder refuses announces nothing: the two read one set of rules.
TEST(ImageFileHeaderTest, AnnouncesWhatTheDecoderAllocates) {
  const Bytes png = kiv::test::Png(PngLayout{3, 2, 8, PNG_COLOR_TYPE_RGB});
  struct SCase {
    const char* pszName;
    Bytes file;
    std::optional<size_t> nBytes;  // none: the decoder refuses it
  };
  // Expected sizes are rows times stride, with rows padded to 4 bytes: 3 RGB pixels take 9 bytes,
  // padded to 12, and 7 take 21, padded to 24. The side limit is passed by one pixel at 2^20 + 1.
  // A square of 2^14 stays below that side but would need about 805 million bytes.
  const SCase cases[] = {
      {"png rgb, rows padded", png, 2 * 12},
      {"png rgba", kiv::test::Png(PngLayout{5, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA}), 3 * 20},
      {"png rgb interlaced", kiv::test::Png(PngLayout{7, 5, 8, PNG_COLOR_TYPE_RGB, true}), 5 * 24},
      {"png grey", kiv::test::Png(PngLayout{4, 4, 8, PNG_COLOR_TYPE_GRAY}), std::nullopt},
      {"png palette", kiv::test::Png(PngLayout{4, 4, 8, PNG_COLOR_TYPE_PALETTE}), std::nullopt},
      {"png sixteen-bit rgb", kiv::test::Png(PngLayout{2, 2, 16, PNG_COLOR_TYPE_RGB}), std::nullopt},
      {"png wider than the side limit", kiv::test::WithIhdrSize(png, (1u << 20) + 1, 1), std::nullopt},
      {"png past the byte limit", kiv::test::WithIhdrSize(png, 1u << 14, 1u << 14), std::nullopt},
      {"png cut inside its header", kiv::test::Cut(png, 20), std::nullopt},
      {"bmp 24 bits bottom-up", Bmp(BmpLayout{3, 2, 24}), 2 * 12},
      {"bmp 16 bits top-down", Bmp(BmpLayout{3, -2, 16}), 2 * 8},
      {"bmp 32 bits with masks", Bmp(BmpLayout{2, 2, 32, 3, 40, 0, 0, true}), 2 * 8},
      {"bmp 8 bits", Bmp(BmpLayout{4, 4, 8}), std::nullopt},
      {"bmp no width", Bmp(BmpLayout{0, 2, 24}), std::nullopt},
      {"bmp wider than the side limit", kiv::test::WithField(Bmp(BmpLayout{3, 2, 24}), 18, (1u << 20) + 1),
       std::nullopt},
      {"neither", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, std::nullopt},
  };
  std::shared_ptr<IKivImageStreamFactory> pFactory;
  ASSERT_EQ(CreateKivImageFactory(&pFactory), S_OK);
  const kiv::test::CTempDir dir;
  for (const SCase& c : cases) {
    // The name has no extension, so the kind of image must be found from the content.
    const std::u16string sPath = kiv::test::Wide(dir.Write("image", c.file));
    size_t nAnnounced = 0;
    const bool bAnnounced = DecodedImageFileBytes(sPath.c_str(), &nAnnounced);
    std::shared_ptr<IKivImageStream> pImage;
    const HRESULT hrOpen = pFactory->OpenImage(sPath.c_str(), &pImage);
    // Asserted rather than expected, since the lines below use pImage and are meaningful only when
    // both paths agree.
    ASSERT_EQ(bAnnounced, c.nBytes.has_value()) << c.pszName;
    ASSERT_EQ(SUCCEEDED(hrOpen), c.nBytes.has_value()) << c.pszName;
    if (!c.nBytes) continue;
    SImageStreamInfo info{};
    ASSERT_EQ(pImage->GetImageInfo(&info), S_OK) << c.pszName;
    // Compared with the real image first, then with the table, so a mistake shared by both paths
    // still shows.
    EXPECT_EQ(nAnnounced, static_cast<size_t>(info.m_nStride) * static_cast<size_t>(info.m_nHeight)) << c.pszName;
    EXPECT_EQ(nAnnounced, *c.nBytes) << c.pszName;
  }
  // An arbitrary nonzero marker: it shows that a failed query leaves the output alone instead of
  // clearing it.
  size_t nUntouched = 7;
  EXPECT_FALSE(DecodedImageFileBytes(u"/nonexistent-kiv-folder/image.png", &nUntouched));
  EXPECT_EQ(nUntouched, 7u);
}

}  // namespace
