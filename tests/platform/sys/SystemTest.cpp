#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SysTestSupport.h"
#include "platform/Sys.h"
#include "platform/base/Utf.h"

namespace {

using kiv::platform::Utf16ToUtf8;

TEST(SystemInfo, ProcessorCountOverride) {
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwNumberOfProcessors, static_cast<DWORD>(CPU_COUNT(&set)));
  EXPECT_EQ(info.dwAllocationGranularity, 0x10000u);
  kiv::platform::SetProcessorCountOverride(16);
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwNumberOfProcessors, 16u);
  kiv::platform::SetProcessorCountOverride(0);
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwNumberOfProcessors, static_cast<DWORD>(CPU_COUNT(&set)));
}

TEST(DebugOutput, SinkCapturesWideAndNarrowText) {
  std::vector<std::u16string> seen;
  auto previous = kiv::platform::SetDebugOutputSink([&](std::u16string_view s) { seen.emplace_back(s); });
  OutputDebugStringW(u"[00000004] \u2502line\r\n");
  OutputDebugStringA("narrow \xE3\x81\x82");
  OutputDebugStringW(nullptr);
  kiv::platform::SetDebugOutputSink(std::move(previous));
  OutputDebugStringW(u"not seen");
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"[00000004] \u2502line\r\n", u"narrow \u3042"}));
}

TEST(DebugOutput, EnvironmentSendsItToStderr) {
  ::setenv("KIV_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringW(u"to stderr \u3042\r\n");
  const std::string err = testing::internal::GetCapturedStderr();
  ::unsetenv("KIV_DEBUG_OUTPUT");
  EXPECT_EQ(err, "to stderr \xE3\x81\x82\r\n");
}

TEST(FormatMessage, SystemTexts) {
  struct Case {
    DWORD id;
    const char* text;
  } cases[] = {
      {static_cast<DWORD>(S_OK), "The operation completed successfully.\r\n"},
      {static_cast<DWORD>(S_FALSE), "Incorrect function.\r\n"},
      {static_cast<DWORD>(E_FAIL), "Unspecified error\r\n"},
      {static_cast<DWORD>(E_POINTER), "Invalid pointer\r\n"},
      {static_cast<DWORD>(E_INVALIDARG), "The parameter is incorrect.\r\n"},
      {static_cast<DWORD>(E_OUTOFMEMORY), "Not enough storage is available to complete this operation.\r\n"},
      {static_cast<DWORD>(E_UNEXPECTED), "Catastrophic failure\r\n"},
      {static_cast<DWORD>(E_NOTIMPL), "Not implemented\r\n"},
      {static_cast<DWORD>(E_NOINTERFACE), "No such interface supported\r\n"},
      {static_cast<DWORD>(E_ACCESSDENIED), "Access is denied.\r\n"},
      {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), "The system cannot find the file specified.\r\n"},
      {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)), "The system cannot find the path specified.\r\n"},
      {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE)), "The handle is invalid.\r\n"},
      {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process.\r\n"},
      {0x8004F002u, nullptr},  // the framework's own codes have no system text
      {0x80040100u, nullptr},
      {0x00070002u, nullptr},
  };
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  for (const auto& c : cases) {
    char buf[128] = {};
    SCOPED_TRACE(testing::Message() << std::hex << c.id);
    const DWORD n = FormatMessageA(flags, nullptr, c.id, LANG_USER_DEFAULT, buf, sizeof buf, nullptr);
    if (c.text) {
      EXPECT_EQ(n, std::char_traits<char>::length(c.text));
      EXPECT_STREQ(buf, c.text);
    } else {
      EXPECT_EQ(n, 0u);
      EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
      EXPECT_STREQ(buf, "");
    }
  }
}

TEST(FormatMessage, BufferLimitsAndWideForm) {
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  char small[10];
  EXPECT_EQ(FormatMessageA(flags, nullptr, static_cast<DWORD>(E_FAIL), 0, small, sizeof small, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char exact[20];  // "Unspecified error\r\n" is 19 characters
  EXPECT_EQ(FormatMessageA(flags, nullptr, static_cast<DWORD>(E_FAIL), 0, exact, sizeof exact, nullptr), 19u);
  WCHAR wide[64];
  EXPECT_EQ(FormatMessageW(flags, nullptr, static_cast<DWORD>(E_POINTER), 0, wide, 64, nullptr), 17u);
  EXPECT_EQ(std::u16string(wide), u"Invalid pointer\r\n");
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING, "x", 0, 0, exact, sizeof exact, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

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

class SpecialFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("KIV_DESKTOP_DIR", m_dir.Native("home/Desktop").c_str(), 1); }
  void TearDown() override { ::unsetenv("KIV_DESKTOP_DIR"); }
  kiv::test::CTempFolder m_dir;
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
