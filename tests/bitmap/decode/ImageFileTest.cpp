#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bitmap/decode/KivImageFile.h"
#include "tests/platform/support/TempDir.h"

namespace {

using kiv::test::CTempDir;
using kiv::test::Wide;
using Kiv::UX::UI::Bitmap::CKivImageFile;

TEST(ImageFileTest, ReadsTheWholeFileAndItsHead) {
  const CTempDir dir;
  const auto file = dir.Write("whole.bin", std::vector<uint8_t>{1, 2, 3, 4, 5});
  CKivImageFile image;
  ASSERT_TRUE(image.Open(Wide(file).c_str()));
  uint64_t nSize = 0;
  ASSERT_TRUE(image.QuerySize(&nSize));
  EXPECT_EQ(nSize, 5u);
  BYTE head[8] = {};
  DWORD nRead = 0;
  ASSERT_TRUE(image.ReadHead(head, 8, &nRead));
  EXPECT_EQ(nRead, 5u);
  std::vector<BYTE> data;
  ASSERT_TRUE(image.ReadWhole(nSize, &data));
  EXPECT_EQ(data, (std::vector<BYTE>{1, 2, 3, 4, 5}));
}

// Another process shortens the file between its size and its reading: the
// read comes up short and says so.
TEST(ImageFileTest, FileShrunkAfterItsSizeWasTakenFailsCleanly) {
  const CTempDir dir;
  const auto file = dir.Write("shrinking.bin", std::vector<uint8_t>(4096, 0x42));
  CKivImageFile image;
  ASSERT_TRUE(image.Open(Wide(file).c_str()));
  uint64_t nSize = 0;
  ASSERT_TRUE(image.QuerySize(&nSize));
  ASSERT_EQ(::truncate(file.c_str(), 100), 0);
  std::vector<BYTE> data;
  EXPECT_FALSE(image.ReadWhole(nSize, &data));
  EXPECT_EQ(GetLastError(), ERROR_HANDLE_EOF);
  EXPECT_TRUE(data.empty());
}

TEST(ImageFileTest, MissingFileAndOversizedRead) {
  CKivImageFile missing;
  EXPECT_FALSE(missing.Open(u"/nonexistent/kiv/image.png"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  const CTempDir dir;
  const auto file = dir.Write("small.bin", std::vector<uint8_t>{1});
  CKivImageFile image;
  ASSERT_TRUE(image.Open(Wide(file).c_str()));
  std::vector<BYTE> data;
  EXPECT_FALSE(image.ReadWhole(uint64_t{1} << 31, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
