#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/Utf.h"
#include "platform/sys/Module.h"

namespace {

using kiv::platform::Utf16ToUtf8;

TEST(Module, FileNameAndHandle) {
  HMODULE self = GetModuleHandleW(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(GetModuleHandleW(nullptr), self);
  EXPECT_EQ(GetModuleHandleW(u"other.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  WCHAR path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(Utf16ToUtf8(std::u16string_view(path, n)), exe);
  EXPECT_EQ(GetModuleFileNameW(self, path, MAX_PATH), n);
  WCHAR cut[5];
  EXPECT_EQ(GetModuleFileNameW(nullptr, cut, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(Utf16ToUtf8(cut), exe.substr(0, 4));
  WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR];
  EXPECT_EQ(_wsplitpath_s(path, drive, _MAX_DRIVE, dir, _MAX_DIR, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(drive[0], 0);  // paths here have no drive
  EXPECT_EQ(Utf16ToUtf8(dir), std::filesystem::path(exe).parent_path().string() + "/");
}

}  // namespace
