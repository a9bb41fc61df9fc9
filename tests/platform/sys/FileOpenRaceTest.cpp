// A writer that holds a file can move it away and let go of it between
// another writer's open of the name and that writer's lock, as a log that
// rotates does. The suite wraps flock() to run that move at exactly that
// point; every other call passes straight through.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <atomic>
#include <string>

#include "platform/Sys.h"
#include "tests/platform/support/TempDir.h"

namespace {

using kiv::test::CTempDir;
using kiv::test::Wide;

std::atomic<void (*)()> g_pfnBeforeNextLock{nullptr};
HANDLE g_hHolder = INVALID_HANDLE_VALUE;
std::u16string g_sName, g_sMovedTo;

void MoveAwayAndLetGo() {
  EXPECT_TRUE(MoveFileExW(g_sName.c_str(), g_sMovedTo.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_TRUE(CloseHandle(g_hHolder));
  g_hHolder = INVALID_HANDLE_VALUE;
}

}  // namespace

extern "C" int flock(int fd, int operation) noexcept {
  using Flock = int (*)(int, int);
  static const auto pfnFlock = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  if (auto pfn = g_pfnBeforeNextLock.exchange(nullptr)) pfn();
  return pfnFlock(fd, operation);
}

namespace {

// The lock goes to the file the name names once the holder let go: a new one
// where the writer may create it, none where it must exist. The moved file
// keeps what it had.
TEST(FileOpenRace, TheLockHoldsTheFileTheNameNames) {
  struct Case {
    DWORD disposition;
    bool bOpens;
    DWORD error;
  } cases[] = {
      {OPEN_ALWAYS, true, ERROR_SUCCESS},
      {OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition);
    CTempDir dir;
    g_sName = Wide(dir / "shared.log");
    g_sMovedTo = Wide(dir / "shared.bak");
    kiv::test::WriteFileBytes(dir / "shared.log", "full");
    g_hHolder = CreateFileW(g_sName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(g_hHolder, INVALID_HANDLE_VALUE);
    g_pfnBeforeNextLock = MoveAwayAndLetGo;
    const HANDLE hFile =
        CreateFileW(g_sName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, c.disposition, 0, nullptr);
    const DWORD error = GetLastError();
    EXPECT_EQ(g_hHolder, INVALID_HANDLE_VALUE) << "the holder never let go";
    EXPECT_EQ(hFile != INVALID_HANDLE_VALUE, c.bOpens);
    EXPECT_EQ(error, c.error);
    if (hFile != INVALID_HANDLE_VALUE) {
      DWORD nWritten = 0;
      EXPECT_TRUE(WriteFile(hFile, "new", 3, &nWritten, nullptr));
      EXPECT_TRUE(CloseHandle(hFile));
      EXPECT_EQ(kiv::test::ReadFileBytes(dir / "shared.log"), "new");
    }
    EXPECT_EQ(kiv::test::ReadFileBytes(dir / "shared.bak"), "full");
  }
}

}  // namespace
