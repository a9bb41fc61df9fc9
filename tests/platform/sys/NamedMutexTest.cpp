#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sys.h"
#include "platform/base/Utf.h"
#include "platform/sys/NamedLock.h"
#include "tests/platform/support/TempDir.h"

extern char** environ;

namespace {

using kiv::platform::Utf8ToUtf16;

// The descriptors through which a helper process talks to its test.
constexpr int kFromParent = 100;
constexpr int kToParent = 101;

char ReadByte(int fd) {
  char c = 0;
  while (::read(fd, &c, 1) < 0 && errno == EINTR) {
  }
  return c;
}

void WriteByte(int fd, char c) {
  while (::write(fd, &c, 1) < 0 && errno == EINTR) {
  }
}

char WaitCode(DWORD r) {
  switch (r) {
    case WAIT_OBJECT_0: return 'L';
    case WAIT_ABANDONED: return 'B';
    case WAIT_TIMEOUT: return 'T';
    default: return 'F';
  }
}

// This binary doubles as the helper process: started with KIV_MUTEX_CHILD
// set, it plays its role before the tests would run and exits.
//   hold:  takes the mutex, reports, releases when the test says so.
//   probe: tries the mutex once without waiting and reports.
int RunHelperRole() {
  const char* role = std::getenv("KIV_MUTEX_CHILD");
  if (!role) return 0;
  const std::u16string name = Utf8ToUtf16(std::getenv("KIV_MUTEX_NAME"));
  HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
  if (std::strcmp(role, "hold") == 0) {
    WriteByte(kToParent, WaitCode(WaitForSingleObject(h, INFINITE)));
    ReadByte(kFromParent);
    ReleaseMutex(h);
    WriteByte(kToParent, 'U');
  } else {
    const DWORD r = WaitForSingleObject(h, 0);
    WriteByte(kToParent, WaitCode(r));
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) ReleaseMutex(h);
  }
  CloseHandle(h);
  ::_exit(0);
}
const int g_helperRole = RunHelperRole();

struct Helper {
  pid_t pid = -1;
  int to = -1;    // our end of the pipe to the helper
  int from = -1;  // our end of the pipe from the helper
  int Finish() {
    ::close(to);
    ::close(from);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
};

class NamedMutexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_lockDir.Path().empty());
    ::setenv("KIV_LOCK_DIR", m_lockDir.Path().c_str(), 1);
    m_name = "Global\\kiv-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  void TearDown() override { ::unsetenv("KIV_LOCK_DIR"); }

  HANDLE Open() { return CreateMutexW(nullptr, FALSE, Utf8ToUtf16(m_name).c_str()); }

  Helper Start(const char* role) {
    int toChild[2], fromChild[2];
    EXPECT_EQ(::pipe2(toChild, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(fromChild, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], kFromParent);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], kToParent);
    std::vector<std::string> env = {std::string("KIV_MUTEX_CHILD=") + role, "KIV_MUTEX_NAME=" + m_name};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, nullptr};
    Helper helper;
    EXPECT_EQ(posix_spawn(&helper.pid, exe, &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    helper.to = toChild[1];
    helper.from = fromChild[0];
    return helper;
  }

  kiv::test::CTempDir m_lockDir;
  std::string m_name;
};

TEST_F(NamedMutexTest, AnotherProcessHoldsItUntilItReleases) {
  Helper holder = Start("hold");
  ASSERT_EQ(ReadByte(holder.from), 'L');
  HANDLE h = Open();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  DWORD waited = WAIT_FAILED;
  std::thread waiter([&] {
    waited = WaitForSingleObject(h, INFINITE);
    ReleaseMutex(h);
  });
  WriteByte(holder.to, 'R');
  EXPECT_EQ(ReadByte(holder.from), 'U');
  waiter.join();
  EXPECT_EQ(waited, WAIT_OBJECT_0);
  EXPECT_EQ(holder.Finish(), 0);

  ASSERT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);  // now this process holds it
  Helper probe = Start("probe");
  EXPECT_EQ(ReadByte(probe.from), 'T');
  probe.Finish();
  EXPECT_TRUE(ReleaseMutex(h));
  Helper second = Start("probe");
  EXPECT_EQ(ReadByte(second.from), 'L');
  second.Finish();
  CloseHandle(h);
}

TEST_F(NamedMutexTest, KilledHolderLeavesItAbandonedAndFree) {
  Helper holder = Start("hold");
  ASSERT_EQ(ReadByte(holder.from), 'L');
  ::kill(holder.pid, SIGKILL);
  const int status = holder.Finish();
  EXPECT_TRUE(WIFSIGNALED(status));
  HANDLE h = Open();
  EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // an orderly release clears the mark
  EXPECT_TRUE(ReleaseMutex(h));
  CloseHandle(h);
}

TEST_F(NamedMutexTest, OneNameIsOneMutexForTheThreadsOfAProcess) {
  HANDLE first = Open();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = Open();
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);  // the owner enters again through either handle
  DWORD other = WAIT_FAILED;
  std::thread([&] { other = WaitForSingleObject(second, 0); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_TRUE(ReleaseMutex(second));
  std::thread([&] {
    other = WaitForSingleObject(second, INFINITE);
    ReleaseMutex(second);
  }).join();
  EXPECT_EQ(other, WAIT_OBJECT_0);

  // Closing every handle while holding it abandons it, as a dying process does.
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
  CloseHandle(first);
  CloseHandle(second);
  HANDLE reopened = Open();
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(reopened, 0), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(reopened));
  CloseHandle(reopened);
}

TEST_F(NamedMutexTest, NamesStayInsideTheLockFolder) {
  using kiv::platform::LockFileName;
  struct Case {
    std::u16string name;
    std::string file;
  } cases[] = {
      {u"Global\\C:_logs_app.log", "mutex-Global%005CC%003A_logs_app.log"},
      {u"../../etc/passwd", "mutex-..%002F..%002Fetc%002Fpasswd"},
      {u"..", "mutex-.."},
      {u"a b\u3042", "mutex-a%0020b%3042"},
      {u"%41",
       "mutex-%0025"
       "41"},
  };
  for (const auto& c : cases) EXPECT_EQ(LockFileName(c.name), c.file);
  const std::u16string longName(300, u'/');
  const std::string cut = LockFileName(longName);
  EXPECT_LE(cut.size(), 200u);
  EXPECT_EQ(cut.find('/'), std::string::npos);
  EXPECT_NE(cut, LockFileName(longName + u"x"));

  HANDLE h = CreateMutexW(nullptr, FALSE, u"../../escape");
  ASSERT_NE(h, nullptr);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(m_lockDir.Path())) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"mutex-..%002F..%002Fescape"});
  CloseHandle(h);
}

TEST_F(NamedMutexTest, RuntimeFolderOnlyWhenPrivate) {
  ::unsetenv("KIV_LOCK_DIR");
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  const std::string fallback = "/tmp/kiv-locks-" + std::to_string(::geteuid());
  struct Case {
    mode_t mode;
    bool used;
  } cases[] = {{0700, true}, {0750, false}, {0755, false}, {0770, false}, {0701, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(::chmod(m_lockDir.Path().c_str(), c.mode), 0);
    ::setenv("XDG_RUNTIME_DIR", m_lockDir.Path().c_str(), 1);
    EXPECT_EQ(kiv::platform::LockFolder(), c.used ? m_lockDir.Native("kiv-locks") : fallback) << c.mode;
  }
  ::chmod(m_lockDir.Path().c_str(), 0700);
  if (saved)
    ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
