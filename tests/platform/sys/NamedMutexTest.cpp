#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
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
constexpr int kChurnRounds = 1000;
constexpr int kChurners = 2;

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
//   churn: opens, takes, bumps the counter file, releases and closes it, over
//          and over; reports 'D' when done, 'F' when an open or wait failed,
//          'S' when it holds a side file that is no longer in the folder.
// True when this process has a file open that no folder names any more: a
// handle that kept a side file a last close removed, a mutex no other open of
// the name can reach. (The helper opens nothing else that could be removed.)
bool HoldsARemovedFile() {
  for (int fd = 3; fd < kFromParent; ++fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 0) return true;
  }
  return false;
}

void Churn(const std::u16string& name) {
  const int counter = ::open(std::getenv("KIV_MUTEX_COUNTER"), O_RDWR | O_CLOEXEC);
  for (int i = 0; i < kChurnRounds; ++i) {
    HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!h || WaitForSingleObject(h, INFINITE) != WAIT_OBJECT_0) {
      WriteByte(kToParent, 'F');
      ::_exit(1);
    }
    if (HoldsARemovedFile()) {
      WriteByte(kToParent, 'S');
      ::_exit(1);
    }
    // A read, a yield and a write: two holders at once lose a count.
    long value = 0;
    if (::pread(counter, &value, sizeof value, 0) < 0) value = -1;
    ::sched_yield();
    ++value;
    if (::pwrite(counter, &value, sizeof value, 0) < 0) value = -1;
    ReleaseMutex(h);
    CloseHandle(h);
  }
  WriteByte(kToParent, 'D');
  ::_exit(0);
}

int RunHelperRole() {
  const char* role = std::getenv("KIV_MUTEX_CHILD");
  if (!role) return 0;
  const std::u16string name = Utf8ToUtf16(std::getenv("KIV_MUTEX_NAME"));
  if (std::strcmp(role, "churn") == 0) Churn(name);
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

// True when a descriptor of this process other than fd has the path open,
// read from the links in /proc so as not to touch another thread's descriptor.
bool HasOtherOpen(const std::string& path, int fd) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target == path && entry.path().filename() != std::to_string(fd)) return true;
  }
  return false;
}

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

  // The side files in the lock folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_lockDir.Path()))
      files.push_back(entry.path().filename().string());
    return files;
  }

  Helper Start(const char* role, std::vector<std::string> env = {}) {
    int toChild[2], fromChild[2];
    EXPECT_EQ(::pipe2(toChild, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(fromChild, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], kFromParent);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], kToParent);
    env.push_back(std::string("KIV_MUTEX_CHILD=") + role);
    env.push_back("KIV_MUTEX_NAME=" + m_name);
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
  EXPECT_EQ(Files(), std::vector<std::string>{});  // the abandonment was seen: nothing is left to tell
}

// A named mutex lives while any process has a handle open: its side file
// goes with the last handle, but stays while a death or a close while owned
// has not been reported to a later holder.
TEST_F(NamedMutexTest, TheLastHandleToCloseRemovesTheSideFile) {
  const std::vector<std::string> one = {kiv::platform::LockFileName(Utf8ToUtf16(m_name))};
  HANDLE h = Open();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Files(), one);
  Helper holder = Start("hold");
  ASSERT_EQ(ReadByte(holder.from), 'L');
  CloseHandle(h);
  EXPECT_EQ(Files(), one);  // the other process still has it open
  WriteByte(holder.to, 'R');
  EXPECT_EQ(ReadByte(holder.from), 'U');
  EXPECT_EQ(holder.Finish(), 0);
  EXPECT_EQ(Files(), std::vector<std::string>{});

  h = Open();
  ASSERT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  CloseHandle(h);  // closed while owned: abandoned, and the file says so
  EXPECT_EQ(Files(), one);
  h = Open();
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(h));
  CloseHandle(h);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

// An open that got the side file just before a last close removed it opens
// again: the handle it returns is on the file the name now gives, which
// another process opening the name finds held.
TEST_F(NamedMutexTest, AnOpenMeetingARemovalOpensTheNewFile) {
  using kiv::platform::kNamedLockOpenByte;
  const std::string path = m_lockDir.Native(kiv::platform::LockFileName(Utf8ToUtf16(m_name)));
  // A last close caught between its exclusive lock and the removal.
  const int closing = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(closing, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kNamedLockOpenByte;
  lock.l_len = 1;
  ASSERT_EQ(::fcntl(closing, F_OFD_SETLK, &lock), 0);
  HANDLE h = nullptr;
  std::thread opener([&] { h = Open(); });
  // The opener has the old file and waits for its lock.
  for (int i = 0; i < 2000 && !HasOtherOpen(path, closing); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ::close(closing);
  opener.join();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  Helper probe = Start("probe");
  EXPECT_EQ(ReadByte(probe.from), 'T');  // one mutex: held here, so busy there
  probe.Finish();
  EXPECT_TRUE(ReleaseMutex(h));
  CloseHandle(h);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

// Processes that open and close one name at the same moments still share
// one mutex: an open never keeps a side file that a last close removes
// under it, which would give two holders at once and lose a count.
TEST_F(NamedMutexTest, OpensAndClosesInTwoProcessesAtOnceStayOneMutex) {
  const std::string counter = m_lockDir.Native("counter");
  const long zero = 0;
  const int fd = ::open(counter.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, &zero, sizeof zero, 0), static_cast<ssize_t>(sizeof zero));
  ::setenv("KIV_LOCK_DIR", m_lockDir.Native("locks").c_str(), 1);
  std::vector<Helper> churners;
  for (int i = 0; i < kChurners; ++i) churners.push_back(Start("churn", {"KIV_MUTEX_COUNTER=" + counter}));
  for (Helper& churner : churners) {
    EXPECT_EQ(ReadByte(churner.from), 'D');
    EXPECT_EQ(churner.Finish(), 0);
  }
  long total = -1;
  EXPECT_EQ(::pread(fd, &total, sizeof total, 0), static_cast<ssize_t>(sizeof total));
  ::close(fd);
  EXPECT_EQ(total, kChurners * kChurnRounds);
  EXPECT_TRUE(std::filesystem::is_empty(m_lockDir.Native("locks")));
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
  EXPECT_EQ(Files(), std::vector<std::string>{});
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
  EXPECT_EQ(Files(), std::vector<std::string>{"mutex-..%002F..%002Fescape"});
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
