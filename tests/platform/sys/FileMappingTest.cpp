#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/Sys.h"
#include "platform/base/Handles.h"
#include "tests/platform/support/TempDir.h"

namespace {

class FileMappingTest : public ::testing::Test {
 protected:
  HANDLE OpenFile(const std::string& name, const std::string& content, DWORD access) {
    std::ofstream(m_dir.Native(name), std::ios::binary) << content;
    return CreateFileW(m_dir.Wide(name).c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  kiv::test::CTempDir m_dir;
};

TEST_F(FileMappingTest, ReadOnlyViewOutlivesItsHandles) {
  const size_t before = kiv::platform::LiveHandleCount();
  HANDLE file = OpenFile("image.png", "PNGDATA", GENERIC_READ);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(kiv::platform::LiveHandleCount(), before);
  EXPECT_EQ(std::string(view, 7), "PNGDATA");
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_FALSE(UnmapViewOfFile(view));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
}

TEST_F(FileMappingTest, EmptyFileFailsCleanly) {
  HANDLE file = OpenFile("empty", "", GENERIC_READ);
  EXPECT_EQ(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
  CloseHandle(file);
}

TEST_F(FileMappingTest, WritableViewWritesTheFile) {
  HANDLE file = OpenFile("data", "abcdef", GENERIC_READ | GENERIC_WRITE);
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 3));
  ASSERT_NE(view, nullptr);
  std::memcpy(view, "XYZ", 3);
  EXPECT_TRUE(UnmapViewOfFile(view));
  CloseHandle(mapping);
  char buf[8] = {};
  DWORD n = 0;
  ReadFile(file, buf, 6, &n, nullptr);
  EXPECT_EQ(std::string(buf, n), "XYZdef");
  CloseHandle(file);
}

TEST_F(FileMappingTest, RefusedRequests) {
  HANDLE reader = OpenFile("data", "abcdef", GENERIC_READ);
  EXPECT_EQ(CreateFileMappingW(reader, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateFileMappingW(reader, nullptr, PAGE_READONLY, 0, 100, nullptr), nullptr);  // beyond the end
  HANDLE mapping = CreateFileMappingW(reader, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 4096, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MAPPED_ALIGNMENT);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 7), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr), nullptr);
  EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_READ, 0, 0, 0), nullptr);  // a file is not a mapping
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(mapping);
  CloseHandle(reader);
}

}  // namespace
