#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <regex>

#include "diagnostics/log/ErrorLog.h"
#include "diagnostics/log/ErrorLogIO.h"
#include "diagnostics/log/LogSetting.h"
#include "tests/diagnostics/support/LogLines.h"
#include "tests/platform/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using namespace Kiv::Log;
using kiv::test::CTempDir;
using kiv::test::ReadFileBytes;
using kiv::test::Wide;

const std::string kBom = "\xEF\xBB\xBF";

TEST(ErrorLogIO, MutexNameFromThePath) {
  EXPECT_EQ(std::u16string(CErrorLogIO::MakeMutexName(u"C:\\logs\\app.log").GetString()), u"Global\\C:_logs_app.log");
  EXPECT_EQ(std::u16string(CErrorLogIO::MakeMutexName(u"/tmp/app.log").GetString()), u"Global\\/tmp/app.log");
}

TEST(ErrorLogIO, ByteOrderMarkOnlyIntoAnEmptyFile) {
  struct Case {
    LogCharCode code;
    std::string existing;  // "<none>": no file
    std::string expected;
  } cases[] = {
      {LOG_CHARCODE_UTF8, "<none>", kBom + "a\r\nb\r\n"},
      {LOG_CHARCODE_UTF8, "", kBom + "a\r\nb\r\n"},
      {LOG_CHARCODE_UTF8, "old\r\n", "old\r\na\r\nb\r\n"},
      {LOG_CHARCODE_UTF16LE, "<none>",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0b\0\r\0\n\0",
                   14)},
      {LOG_CHARCODE_ANSI, "<none>", "a\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    CTempDir dir;
    const auto path = dir / "e.log";
    if (c.existing != "<none>") kiv::test::WriteFileBytes(path, c.existing);
    CComPtr<ILogIO> pIO = new CErrorLogIO(Wide(path).c_str(), 0x200000, c.code);
    pIO->Write(u"a\r\n");
    pIO->Write(u"b\r\n");
    EXPECT_EQ(ReadFileBytes(path), c.expected) << c.code << " " << c.existing;
  }
}

TEST(ErrorLogIO, AnsiDropsALineItCannotConvert) {
  CTempDir dir;
  const auto path = dir / "e.log";
  CComPtr<ILogIO> pIO = new CErrorLogIO(Wide(path).c_str(), 0x200000, LOG_CHARCODE_ANSI);
  const WCHAR lone[] = {u'x', 0xD800, u'\r', u'\n', 0};
  EXPECT_EQ(pIO->Write(lone), 0);
  EXPECT_EQ(pIO->Write(u"\u3042\r\n"), 5);
  EXPECT_EQ(ReadFileBytes(path), "\xE3\x81\x82\r\n");
}

TEST(ErrorLogIO, RotatesOnceTheSizeReachesTheLimit) {
  CTempDir dir;
  const auto path = dir / "app.log", backup = dir / "app.bak";
  kiv::test::WriteFileBytes(backup, "previous backup");
  CComPtr<ILogIO> pIO = new CErrorLogIO(Wide(path).c_str(), 16, LOG_CHARCODE_UTF8);
  // The mark (3 bytes) and 12 bytes stay below 16.
  EXPECT_EQ(pIO->Write(u"0123456789\r\n"), 12);
  EXPECT_EQ(ReadFileBytes(path), kBom + "0123456789\r\n");
  EXPECT_EQ(ReadFileBytes(backup), "previous backup");
  // One byte more reaches 16: the file becomes the backup, replacing it.
  EXPECT_EQ(pIO->Write(u"!"), 1);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(ReadFileBytes(backup), kBom + "0123456789\r\n!");
  // The next line starts a new file, with its own mark.
  pIO->Write(u"next\r\n");
  EXPECT_EQ(ReadFileBytes(path), kBom + "next\r\n");
}

TEST(ErrorLogIO, NothingToWriteTo) {
  CComPtr<ILogIO> pEmpty = new CErrorLogIO(u"", 16, LOG_CHARCODE_UTF8);
  EXPECT_EQ(pEmpty->Write(u"x\r\n"), 0);
  CTempDir dir;
  const auto path = dir / "later" / "e.log";
  CComPtr<ILogIO> pIO = new CErrorLogIO(Wide(path).c_str(), 0x200000, LOG_CHARCODE_ANSI);
  EXPECT_EQ(pIO->Write(u"lost\r\n"), 0);
  fs::create_directory(dir / "later");  // the next write tries again
  EXPECT_EQ(pIO->Write(u"kept\r\n"), 6);
  EXPECT_EQ(ReadFileBytes(path), "kept\r\n");
}

TEST(ErrorLog, HeaderOnceThenStampedRecords) {
  CTempDir dir;
  const auto path = dir / "e.log";
  CComPtr<ILogSetting> pSetting = new CLogSetting(Wide(path).c_str(), 0x200000, LOG_CHARCODE_ANSI);
  CComPtr<ILog> pLog;
  pLog.Attach(pSetting->GetErrorLog());
  CComPtr<ILog> pSame;
  pSame.Attach(pSetting->GetErrorLog());
  EXPECT_EQ(pLog.p, pSame.p);
  pLog->Write(u"first\r\nrecord");
  pLog->Write(u"second");
  const auto lines = kiv::test::SplitLines(ReadFileBytes(path));
  ASSERT_EQ(lines.size(), 5u);
  const std::regex stamp(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\])");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
  EXPECT_TRUE(lines[0].ends_with("] ------------------------------"));
  EXPECT_NE(lines[1].find(fs::read_symlink("/proc/self/exe").string()), std::string::npos);
  EXPECT_EQ(lines[3].substr(21), "first\\r\\nrecord");
  EXPECT_EQ(lines[4].substr(21), "second");
}

// Starts the writer helper with its standard input on a pipe; the writer
// begins once the pipe is closed.
pid_t StartWriter(const std::string& path, size_t nMaxSize, int nCount, const std::string& tag, int& fdStart) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string size = std::to_string(nMaxSize), count = std::to_string(nCount);
    execl(KIV_ERROR_LOG_WRITER, KIV_ERROR_LOG_WRITER, path.c_str(), size.c_str(), count.c_str(), tag.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  fdStart = fds[1];
  return pid;
}

TEST(ErrorLogIO, TwoProcessesWriteAcrossTheLimit) {
  CTempDir dir;
  const auto path = dir / "shared.log", backup = dir / "shared.bak";
  constexpr int kCount = 400;
  // Each record line is 21 + 56 + 2 = 79 bytes, so both processes write about
  // 63 KB: at least the 40 KB limit and less than twice it, so the log is
  // moved to its backup exactly once and no line can be lost to a second move.
  constexpr size_t kMaxSize = 40 * 1024;
  int fdA = -1, fdB = -1;
  const pid_t a = StartWriter(path.string(), kMaxSize, kCount, "A", fdA);
  const pid_t b = StartWriter(path.string(), kMaxSize, kCount, "B", fdB);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  close(fdA);
  close(fdB);
  int statusA = 0, statusB = 0;
  waitpid(a, &statusA, 0);
  waitpid(b, &statusB, 0);
  ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0);
  ASSERT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0);
  ASSERT_TRUE(fs::exists(backup));

  const std::regex record(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]([AB])-(\d{5})-x{48}$)");
  const std::regex header(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]\[[0-9A-F]+\] (-{30}|/.+)$)");
  std::map<std::string, int> seen;
  int nHeaderLines = 0;
  for (const auto& file : {backup, path}) {
    std::string text = ReadFileBytes(file);
    ASSERT_EQ(text.substr(0, 3), kBom) << file;
    text.erase(0, 3);
    EXPECT_EQ(text.find(kBom), std::string::npos) << "a mark inside " << file;
    ASSERT_TRUE(text.ends_with("\r\n")) << file;
    for (const auto& line : kiv::test::SplitLines(text)) {
      std::smatch m;
      if (std::regex_match(line, m, record))
        ++seen[m[1].str() + m[2].str()];
      else if (std::regex_match(line, header))
        ++nHeaderLines;
      else
        ADD_FAILURE() << "torn line in " << file << ": " << line;
    }
  }
  EXPECT_EQ(nHeaderLines, 6);
  EXPECT_EQ(seen.size(), 2u * kCount);
  for (const auto& [key, n] : seen) EXPECT_EQ(n, 1) << key;
}

}  // namespace
