#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bitmap/decode/KivImageFile.h"
#include "tests/bitmap/support/TempFile.h"

namespace {

using Kiv::UX::UI::Bitmap::CKivImageFile;
using KivTest::TempFile;

TEST(ImageFileTest, ReadsTheWholeFileAndItsHead) {
  TempFile file("whole.bin", {1, 2, 3, 4, 5});
  CKivImageFile image;
  ASSERT_TRUE(image.Open(file.WidePath().c_str()));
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
  TempFile file("shrinking.bin", std::vector<uint8_t>(4096, 0x42));
  CKivImageFile image;
  ASSERT_TRUE(image.Open(file.WidePath().c_str()));
  uint64_t nSize = 0;
  ASSERT_TRUE(image.QuerySize(&nSize));
  ASSERT_EQ(::truncate(file.Path().c_str(), 100), 0);
  std::vector<BYTE> data;
  EXPECT_FALSE(image.ReadWhole(nSize, &data));
  EXPECT_EQ(GetLastError(), ERROR_HANDLE_EOF);
  EXPECT_TRUE(data.empty());
}

TEST(ImageFileTest, MissingFileAndOversizedRead) {
  CKivImageFile missing;
  EXPECT_FALSE(missing.Open(u"/nonexistent/kiv/image.png"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  TempFile file("small.bin", {1});
  CKivImageFile image;
  ASSERT_TRUE(image.Open(file.WidePath().c_str()));
  std::vector<BYTE> data;
  EXPECT_FALSE(image.ReadWhole(uint64_t{1} << 31, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
