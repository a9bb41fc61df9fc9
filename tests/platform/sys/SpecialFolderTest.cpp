#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/sys/SpecialFolder.h"
#include "tests/platform/support/TempDir.h"

namespace {

using kiv::platform::Utf16ToUtf8;

class SpecialFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("KIV_DESKTOP_DIR", m_dir.Native("home/Desktop").c_str(), 1); }
  void TearDown() override { ::unsetenv("KIV_DESKTOP_DIR"); }
  kiv::test::CTempDir m_dir;
};

TEST_F(SpecialFolderTest, DesktopIsCreatedWhenAsked) {
  WCHAR path[MAX_PATH];
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOP, FALSE));
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(m_dir.Native("home")));
  EXPECT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOP, TRUE));
  EXPECT_EQ(Utf16ToUtf8(path), m_dir.Native("home/Desktop"));
  EXPECT_TRUE(std::filesystem::is_directory(m_dir.Native("home/Desktop")));
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005 /* documents */, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
}

TEST_F(SpecialFolderTest, FallsBackToTheHomeDesktop) {
  ::unsetenv("KIV_DESKTOP_DIR");
  const char* xdg = std::getenv("XDG_DESKTOP_DIR");
  const std::string saved = xdg ? xdg : "";
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  ::unsetenv("XDG_DESKTOP_DIR");
  ::setenv("HOME", m_dir.Path().c_str(), 1);
  WCHAR path[MAX_PATH];
  const HRESULT hr = SHGetFolderPathW(nullptr, CSIDL_DESKTOP | CSIDL_FLAG_CREATE, nullptr, 0, path);
  if (xdg) ::setenv("XDG_DESKTOP_DIR", saved.c_str(), 1);
  if (home) ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(Utf16ToUtf8(path), m_dir.Native("Desktop"));
}

}  // namespace
