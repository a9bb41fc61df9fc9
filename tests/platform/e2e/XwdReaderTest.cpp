// The reader of X window dumps, on dumps made here: byte orders, pixel
// sizes, channel masks, and refusing what is not such an image.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e_support/XwdImage.h"

namespace kiv::test {
namespace {

using e2e::ParseXwd;
using e2e::XwdImage;

// How the pixels of a made dump are stored. The byte order applies to the pixels only, as the
// header is written most significant byte first in each case.
struct Layout {
  uint32_t nBitsPerPixel;
  bool bMsbFirst;
  uint32_t nRed, nGreen, nBlue;  // channel masks
  uint32_t nVisualClass = 4;     // TrueColor
};

// Most significant byte first: 7 becomes 00 00 00 07, so the low byte of header word n is at
// offset 4 * n + 3.
void Put32(std::string& s, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A dump of the pixel values (already in the layout's format), with a
// window name and colour map entries to skip, and rows padded to 32 bits.
std::string MakeDump(const Layout& l, int width, int height, const std::vector<uint32_t>& values) {
  const std::string name = "dump";
  // The stride is rounded up to a multiple of 4: three pixels of 24 bits take 9 bytes and are
  // padded to 12, three of 16 bits take 6 and are padded to 8.
  uint32_t bytes = l.nBitsPerPixel / 8, stride = (width * bytes + 3) / 4 * 4, colors = 2;
  std::string s;
  // The first word is the size of the 25 header words plus the name and its terminator, 100 + 5 =
  // 105. The colour map entries come after that and are not counted in it.
  uint32_t header[25] = {100 + static_cast<uint32_t>(name.size() + 1),
                         7,
                         2,
                         24,
                         uint32_t(width),
                         uint32_t(height),
                         0,
                         l.bMsbFirst ? 1u : 0u,
                         32,
                         0,
                         32,
                         l.nBitsPerPixel,
                         stride,
                         l.nVisualClass,
                         l.nRed,
                         l.nGreen,
                         l.nBlue,
                         8,
                         256,
                         colors,
                         uint32_t(width),
                         uint32_t(height),
                         0,
                         0,
                         0};
  for (uint32_t v : header) Put32(s, v);
  s += name;
  s.push_back('\0');
  // Two entries of 12 bytes. The filler is not zero, so a reader that took them for pixels would
  // get wrong colours.
  s.append(colors * 12, '\x55');
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      uint32_t v = values[y * width + x];
      for (uint32_t i = 0; i < bytes; ++i) {
        // The 16-bit value 0xF800 is written as F8 00 with the most significant byte first, and as
        // 00 F8 otherwise.
        uint32_t shift = 8 * (l.bMsbFirst ? bytes - 1 - i : i);
        row.push_back(static_cast<char>((v >> shift) & 0xFF));
      }
    }
    row.resize(stride, '\0');
    s += row;
  }
  return s;
}

TEST(XwdReader, ReadsEveryPixelLayoutOfATrueColourScreen) {
  // The masks decide what counts: 0xFFABCDEF must be read as 0xABCDEF. Narrow channels are widened
  // to 8 bits: 0x8410 holds red 16 of 31, green 32 of 63 and blue 16 of 31, which become 0x84,
  // 0x82 and 0x84.
  struct Case {
    const char* name;
    Layout layout;
    std::vector<uint32_t> values;    // 3 x 2 pixels as stored
    std::vector<uint32_t> expected;  // as 0x00RRGGBB
  } cases[] = {
      {"32 bits, LSB first",
       {32, false, 0xFF0000, 0x00FF00, 0x0000FF},
       {0x00123456, 0xFFABCDEF, 0x00000000, 0x00FFFFFF, 0x00010203, 0x00808080},
       {0x123456, 0xABCDEF, 0x000000, 0xFFFFFF, 0x010203, 0x808080}},
      {"32 bits, MSB first",
       {32, true, 0xFF0000, 0x00FF00, 0x0000FF},
       {0x00123456, 0x00ABCDEF, 0, 0x00FFFFFF, 0x00010203, 0x00808080},
       {0x123456, 0xABCDEF, 0x000000, 0xFFFFFF, 0x010203, 0x808080}},
      {"24 bits, channels swapped",
       {24, false, 0x0000FF, 0x00FF00, 0xFF0000},
       {0x563412, 0xEFCDAB, 0, 0xFFFFFF, 0x030201, 0x808080},
       {0x123456, 0xABCDEF, 0x000000, 0xFFFFFF, 0x010203, 0x808080}},
      {"16 bits 5-6-5",
       {16, false, 0xF800, 0x07E0, 0x001F},
       {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410},
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x848284}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XwdImage img;
    std::string error;
    ASSERT_TRUE(ParseXwd(MakeDump(c.layout, 3, 2, c.values), &img, &error)) << error;
    EXPECT_EQ(img.nWidth, 3);
    EXPECT_EQ(img.nHeight, 2);
    EXPECT_EQ(img.pixels, c.expected);
  }
}

TEST(XwdReader, RefusesWhatIsNotATrueColourDump) {
  Layout ok{32, false, 0xFF0000, 0x00FF00, 0x0000FF};
  // The accepted form of this dump has 105 + 24 + 48 = 177 bytes. Each bad case below departs from
  // it in one respect, so a refusal points to that one.
  std::string good = MakeDump(ok, 4, 3, std::vector<uint32_t>(12, 0x123456));
  std::string badVersion = good;
  // Offset 7 is the low byte of the second header word, which MakeDump sets to 7.
  badVersion[7] = 6;
  std::string badFormat = good;
  badFormat[11] = 1;  // XY pixmap
  Layout palette = ok;
  palette.nVisualClass = 3;  // PseudoColor
  Layout odd = ok;
  // MakeDump still writes a consistent image at one byte a pixel, so the pixel size is what is
  // left to refuse.
  odd.nBitsPerPixel = 8;
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"header cut short", good.substr(0, 60)},
      {"image cut short", good.substr(0, good.size() - 1)},
      {"another version", badVersion},
      {"not a Z pixmap", badFormat},
      {"a colour-mapped visual", MakeDump(palette, 4, 3, std::vector<uint32_t>(12, 1))},
      {"8 bits per pixel", MakeDump(odd, 4, 3, std::vector<uint32_t>(12, 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XwdImage img;
    std::string error;
    EXPECT_FALSE(ParseXwd(c.data, &img, &error));
    // A refusal must also say why, as the other test prints this text when a dump is not read.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace kiv::test
