#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
  EXPECT_FALSE(std::filesystem::exists(path));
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
  std::filesystem::create_directory(dir / "later");  // the next write tries again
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
  EXPECT_NE(lines[1].find(std::filesystem::read_symlink("/proc/self/exe").string()), std::string::npos);
  EXPECT_EQ(lines[3].substr(21), "first\\r\\nrecord");
  EXPECT_EQ(lines[4].substr(21), "second");
}

// Starts the writer helper with its standard input on a pipe; the writer
// begins once the pipe is closed.
// With pszLockDir the writer makes its named mutexes there.
pid_t StartWriter(const std::string& path, size_t nMaxSize, int nCount, const std::string& tag, int& fdStart,
                  const char* pszLockDir = nullptr, rlim_t nFileSizeLimit = RLIM_INFINITY) {
  int fds[2];
  // Close-on-exec, so that no other writer keeps this one's start pipe open.
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (pszLockDir) setenv("KIV_LOCK_DIR", pszLockDir, 1);
    if (nFileSizeLimit != RLIM_INFINITY) {
      // A full disk: writes stop at the limit with EFBIG instead of a signal.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{nFileSizeLimit, nFileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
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
  // Also without the mutex (a lock folder others may write to): the file's own
  // lock must then keep the rotation whole.
  for (const bool bWithoutMutex : {false, true}) {
    SCOPED_TRACE(bWithoutMutex ? "without the mutex" : "with the mutex");
    CTempDir dir, lockDir;
    ASSERT_EQ(chmod(lockDir.Path().c_str(), 0777), 0);
    const char* pszLockDir = bWithoutMutex ? lockDir.Path().c_str() : nullptr;
    const auto path = dir / "shared.log", backup = dir / "shared.bak";
    constexpr int kCount = 400;
    // Each record line is 21 + 56 + 2 = 79 bytes, so both processes write about
    // 63 KB: at least the 40 KB limit and less than twice it, so the log is
    // moved to its backup exactly once and no line can be lost to a second move.
    constexpr size_t kMaxSize = 40 * 1024;
    int fdA = -1, fdB = -1;
    const pid_t a = StartWriter(path.string(), kMaxSize, kCount, "A", fdA, pszLockDir);
    const pid_t b = StartWriter(path.string(), kMaxSize, kCount, "B", fdB, pszLockDir);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    close(fdA);
    close(fdB);
    int statusA = 0, statusB = 0;
    waitpid(a, &statusA, 0);
    waitpid(b, &statusB, 0);
    ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0);
    ASSERT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0);
    ASSERT_TRUE(std::filesystem::exists(backup));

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
}

// Runs the writers together and waits for them; false when one failed.
bool RunWriters(const std::vector<pid_t>& pids, const std::vector<int>& starts) {
  for (int fd : starts) close(fd);
  bool bOk = true;
  for (pid_t pid : pids) {
    int status = 0;
    bOk = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && bOk;
  }
  return bOk;
}

// Every line of the file is a whole header line or record; the records seen are counted.
void CountWholeLines(const std::string& text, std::map<std::string, int>& seen, int& nHeaderLines) {
  const std::regex record(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]([A-Z])-(\d{5})-x{48}$)");
  const std::regex header(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]\[[0-9A-F]+\] (-{30}|/.+)$)");
  EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << "the file ends in a torn line";
  for (const auto& line : kiv::test::SplitLines(text)) {
    std::smatch m;
    if (std::regex_match(line, m, record))
      ++seen[m[1].str() + m[2].str()];
    else if (std::regex_match(line, header))
      ++nHeaderLines;
    else
      ADD_FAILURE() << "torn line: " << line;
  }
}

TEST(ErrorLogIO, ProcessesWithoutTheMutexKeepEveryLine) {
  CTempDir dir, lockDir;
  // A lock folder others may write to, as when another user made it first:
  // no named mutex can be made, so the processes share the file unguarded.
  ASSERT_EQ(chmod(lockDir.Path().c_str(), 0777), 0);
  setenv("KIV_LOCK_DIR", lockDir.Path().c_str(), 1);
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, u"Global\\kiv-unusable-lock-folder"), nullptr);
  unsetenv("KIV_LOCK_DIR");

  const auto path = dir / "shared.log";
  constexpr int kWriters = 4, kCount = 1500;
  std::vector<pid_t> pids;
  std::vector<int> starts;
  for (int i = 0; i < kWriters; ++i) {
    int fd = -1;
    pids.push_back(StartWriter(path.string(), 0x40000000, kCount, std::string(1, static_cast<char>('A' + i)), fd,
                               lockDir.Path().c_str()));
    ASSERT_GT(pids.back(), 0);
    starts.push_back(fd);
  }
  ASSERT_TRUE(RunWriters(pids, starts));

  std::string text = ReadFileBytes(path);
  ASSERT_EQ(text.substr(0, 3), kBom);
  std::map<std::string, int> seen;
  int nHeaderLines = 0;
  CountWholeLines(text.substr(3), seen, nHeaderLines);
  EXPECT_EQ(nHeaderLines, 3 * kWriters);
  EXPECT_EQ(seen.size(), static_cast<size_t>(kWriters * kCount));
  for (const auto& [key, n] : seen) EXPECT_EQ(n, 1) << key;
}

TEST(ErrorLogIO, AFullDiskLeavesNoPartialLine) {
  // Two limits 40 bytes apart: at least one of them falls inside a 79-byte record.
  for (const rlim_t nLimit : {rlim_t{2000}, rlim_t{2040}}) {
    CTempDir dir;
    const auto path = dir / "full.log";
    int fd = -1;
    const pid_t pid = StartWriter(path.string(), 0x200000, 100, "A", fd, nullptr, nLimit);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(RunWriters({pid}, {fd}));
    std::string text = ReadFileBytes(path);
    EXPECT_LE(text.size(), nLimit);
    ASSERT_EQ(text.substr(0, 3), kBom);
    std::map<std::string, int> seen;
    int nHeaderLines = 0;
    CountWholeLines(text.substr(3), seen, nHeaderLines);
    EXPECT_EQ(nHeaderLines, 3) << nLimit;
    EXPECT_GT(seen.size(), 10u) << nLimit;
    // Lines go in order; once the disk is full every later one is refused.
    EXPECT_LT(seen.size(), 100u) << nLimit;
  }
}

}  // namespace
