/*
 * Tests how log files get their names and folders. Suffix keywords are expanded first, then a file
 * that does not exist yet is created under that name, and locations from the settings are resolved
 * to a folder ending in a separator. The fixture replaces the process clock with a virtual one and
 * works in a temporary folder, so times in names are exact and waits take no real time. The last
 * test compares the module folder with the path of the running executable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "diagnostics/ModulePath.h"
#include "diagnostics/log/file/LogFactory.h"
#include "diagnostics/log/file/LogFileName.h"
#include "diagnostics/log/file/LogFolder.h"
#include "platform/sys/Clock.h"
#include "tests/platform/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using namespace Kiv::Log::File;

std::string Narrow(const CStringW& s) {
  return kiv::platform::Utf16ToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}
CStringW W(const std::string& s) { return CStringW(kiv::platform::Utf8ToUtf16(s).c_str()); }

// Eight upper-case hex digits, as %PID% expands: process 1234 gives 000004D2.
std::string PaddedPid() {
  char sz[16];
  snprintf(sz, sizeof sz, "%08X", static_cast<unsigned>(GetCurrentProcessId()));
  return sz;
}

// The local time stands at 2014-09-02 13:05:07.000 and moves only by Sleep.
class LogFileNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The third field is the day of the week, so this reads Tuesday, 2 September.
    m_Clock.SetLocalTime(SYSTEMTIME{2014, 9, 2, 2, 13, 5, 7, 0});
    kiv::platform::SetClock(&m_Clock);
  }
  // The clock is a member of the fixture, so the global pointer to it must be cleared before the
  // fixture goes away.
  void TearDown() override { kiv::platform::SetClock(nullptr); }

  kiv::platform::CVirtualClock m_Clock;
  kiv::test::CTempDir m_Dir;
};

// Counter 0 adds nothing, while others follow the expanded suffix in brackets, even when the
// suffix is empty. The time is written with dots in place of colons.
TEST_F(LogFileNameTest, SuffixExpansion) {
  struct Case {
    const char* suffix;
    UINT counter;
    std::string expanded;
  } cases[] = {
      {"[%DATETIME%]", 0, "[2014-09-02 13.05.07]"},
      {"-%PID%", 0, "-" + PaddedPid()},
      {"-%PID%", 2, "-" + PaddedPid() + "(2)"},
      {"%PID%.%PID%", 0, PaddedPid() + "." + PaddedPid()},
      {"", 0, ""},
      {"", 1, "(1)"},
      {"%datetime%", 1, "%datetime%(1)"},  // the keyword is case-sensitive
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(ExpandFileNameSuffix(W(c.suffix), c.counter)), c.expanded) << c.suffix;
}

// With a date in the suffix a clash is solved by waiting, not by a counter. From 13:05:07.000, ten
// waits of 100 ms reach 13:05:08.000, where the name changes and is free.
TEST_F(LogFileNameTest, ADateClashWaitsUntilTheTimeMovesOn) {
  const CStringW sFolder = W(m_Dir.Path().string() + "/");
  kiv::test::WriteFileBytes(m_Dir / "Ctx[2014-09-02 13.05.07].log", "taken");
  CStringW sPath;
  const uint64_t nStart = GetTickCount64();
  HANDLE hFile = CreateUniqueLogFile(sFolder, u"Ctx", W("[%DATETIME%]"), sPath);
  ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
  CloseHandle(hFile);
  EXPECT_EQ(Narrow(sPath), m_Dir.Path().string() + "/Ctx[2014-09-02 13.05.08].log");
  EXPECT_EQ(GetTickCount64() - nStart, 1000u);  // ten waits of 100 ms
  EXPECT_EQ(kiv::test::ReadFileBytes(m_Dir / "Ctx[2014-09-02 13.05.07].log"), "taken");
}

// The first call takes Ctx.log. The second finds that and the folder Ctx(1).log in the way and
// takes 2, and the third moves on to 3.
TEST_F(LogFileNameTest, ATakenNameMovesTheCounterOn) {
  const CStringW sFolder = W(m_Dir.Path().string() + "/");
  fs::create_directory(m_Dir / "Ctx(1).log");  // a folder takes the name as well
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    CStringW sPath;
    HANDLE hFile = CreateUniqueLogFile(sFolder, u"Ctx", W(""), sPath);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    CloseHandle(hFile);
    names.push_back(fs::path(Narrow(sPath)).filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Ctx.log", "Ctx(2).log", "Ctx(3).log"}));
}

// A missing folder is no name clash, so counting on would never help. The path still holds the
// first name tried.
TEST_F(LogFileNameTest, AFolderThatCannotHoldTheFileStopsTheSearch) {
  CStringW sPath;
  const CStringW sFolder = W((m_Dir / "missing").string() + "/");
  EXPECT_EQ(CreateUniqueLogFile(sFolder, u"Ctx", W(""), sPath), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Narrow(sPath), (m_Dir / "missing").string() + "/Ctx.log");
}

TEST_F(LogFileNameTest, Locations) {
  const fs::path module = m_Dir / "module";
  fs::create_directory(module);
  kiv::test::WriteFileBytes(m_Dir / "afile", "x");
  fs::create_directory(m_Dir / "desk");
  setenv("KIV_DESKTOP_DIR", (m_Dir / "desk").c_str(), 1);
  const std::string base = m_Dir.Path().string();
  struct Case {
    std::string location;
    fs::path folder;  // where the file goes
    bool created;     // the folder did not exist before
  } cases[] = {
      {"", module, false},
      {"current", module, false},
      {"CURRENT", module, false},
      {"desktop", m_Dir / "desk", false},
      {"DESKTOP", m_Dir / "desk", false},
      {".\\logs", module / "logs", true},
      {"./nested/deeper", module / "nested" / "deeper", true},
      {base, m_Dir.Path(), false},
      {base + "/", m_Dir.Path(), false},
      {base + "\\new\\one", m_Dir / "new" / "one", true},
      {base + "//runs//of/slashes", m_Dir / "runs" / "of" / "slashes", true},
      {base + "/afile", module, false},      // names a file
      {base + "/afile/sub", module, false},  // cannot be created
  };
  for (const auto& c : cases) {
    // Must be read before the call, which may create the folder.
    const bool bExisted = fs::exists(c.folder);
    const std::string folder = Narrow(MakeLogFolder(W(c.location), W(module.string() + "/")));
    ASSERT_FALSE(folder.empty()) << c.location;
    EXPECT_TRUE(folder.back() == '/' || folder.back() == '\\') << c.location << " -> " << folder;
    // Backslashes from the location can survive in the result, so they are turned round before the
    // file system is asked. The comparison is by directory identity, not by spelling.
    std::string normal = folder;
    for (char& ch : normal)
      if (ch == '\\') ch = '/';
    EXPECT_TRUE(fs::is_directory(normal) && fs::equivalent(normal, c.folder)) << c.location << " -> " << folder;
    EXPECT_EQ(!bExisted, c.created) << c.location;
  }
  unsetenv("KIV_DESKTOP_DIR");
  // A location ending in a slash gets no second separator.
  EXPECT_EQ(Narrow(MakeLogFolder(W(base + "/"), W(module.string() + "/"))), base + "/");
}

// Both files exist before anything is written, and the second output for the same context gets the
// counter. The written bytes can be read without a Flush call, though autoflush is off.
TEST_F(LogFileNameTest, TheFactoryCreatesItsFileWhenTheNameIsChosen) {
  CComPtr<CLogFactory> pFactory = new CLogFactory(false, kiv::test::Wide(m_Dir.Path()).c_str(), 0, u"-%PID%");
  CComPtr<Kiv::Log::ILogIO> pFirst = pFactory->CreateLogIO(u"Ctx");
  CComPtr<Kiv::Log::ILogIO> pSecond = pFactory->CreateLogIO(u"Ctx");
  EXPECT_TRUE(fs::exists(m_Dir / ("Ctx-" + PaddedPid() + ".log")));
  EXPECT_TRUE(fs::exists(m_Dir / ("Ctx-" + PaddedPid() + "(1).log")));
  pFirst->Write(u"line\r\n");
  EXPECT_EQ(kiv::test::ReadFileBytes(m_Dir / ("Ctx-" + PaddedPid() + ".log")), "line\r\n");
}

TEST(ModulePath, BesideTheExecutable) {
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  // The slash stays in the folder, so a file name can be appended directly.
  const std::string folder = exe.substr(0, exe.rfind('/') + 1);
  EXPECT_EQ(Narrow(Kiv::GetModuleFolder()), folder);
  EXPECT_EQ(Narrow(Kiv::MakeModuleRelativePath(u"TestKivUI.log")), folder + "TestKivUI.log");
}

}  // namespace
