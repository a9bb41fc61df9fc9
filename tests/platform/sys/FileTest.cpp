#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Sys.h"
#include "platform/base/Handles.h"
#include "tests/platform/support/TempDir.h"
#include "tests/platform/sys/FifoRelease.h"

namespace {

using kiv::test::CTempDir;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileTest : public ::testing::Test {
 protected:
  HANDLE Open(const std::string& name, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(m_dir.Wide(name).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  CTempDir m_dir;
};

TEST_F(FileTest, CreationDispositions) {
  struct Case {
    DWORD disposition;
    bool bExists;
    bool bOpens;
    DWORD error;
    uintmax_t sizeAfter;
  } cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, 0},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, 5},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, 0},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, 5},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 5},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, 0},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "f" + std::to_string(n++);
    if (c.bExists) WriteText(m_dir.Native(name), "12345");
    SetLastError(0xDEAD);
    HANDLE h = Open(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, c.disposition);
    const DWORD error = GetLastError();
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << " exists " << c.bExists);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.bOpens);
    EXPECT_EQ(error, c.error);
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    const bool bThere = std::filesystem::exists(m_dir.Native(name));
    EXPECT_EQ(bThere, c.bExists || c.bOpens);
    if (bThere) {
      EXPECT_EQ(std::filesystem::file_size(m_dir.Native(name)), c.sizeAfter);
    }
  }
}

TEST_F(FileTest, MissingFolderAndFolderOpenAreReported) {
  EXPECT_EQ(Open("nodir/x", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Open("nodir/x", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  std::filesystem::create_directory(m_dir.Native("sub"));
  EXPECT_EQ(Open("sub", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateFileW(u"", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Open("x", GENERIC_READ, 0, 9), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A name that is a link opens the file it leads to; a disposition that may
// create makes that file when it is not there yet, as open(O_CREAT) does,
// and tells whether it made it. Each case goes through a relative link, an
// absolute one and a link to a link.
TEST_F(FileTest, LinksOpenAndCreateTheFileTheyLeadTo) {
  struct Case {
    DWORD disposition;
    bool bTargetExists;
    bool bOpens;
    DWORD error;
    const char* contentAfter;  // null: no file
  } cases[] = {
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, "ab"},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "ab345"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, "ab"},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "ab"},
      {CREATE_NEW, false, false, ERROR_FILE_EXISTS, nullptr},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "ab345"},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, "ab"},
  };
  enum class Link { Relative, Absolute, Chained };
  int n = 0;
  for (const auto& c : cases) {
    for (const Link link : {Link::Relative, Link::Absolute, Link::Chained}) {
      const std::string folder = "c" + std::to_string(n++);
      std::filesystem::create_directories(m_dir.Native(folder + "/logs"));
      const std::filesystem::path target = m_dir.Native(folder + "/logs/kiv.log");
      const std::filesystem::path name = m_dir.Native(folder + "/kiv.log");
      if (link == Link::Chained) {
        std::filesystem::create_symlink("hop", name);
        std::filesystem::create_symlink("logs/kiv.log", m_dir.Native(folder + "/hop"));
      } else {
        std::filesystem::create_symlink(link == Link::Absolute ? target : "logs/kiv.log", name);
      }
      if (c.bTargetExists) WriteText(target.string(), "12345");
      SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << " exists " << c.bTargetExists << " link "
                                      << static_cast<int>(link));

      SetLastError(0xDEAD);
      const HANDLE h = Open(folder + "/kiv.log", GENERIC_WRITE, FILE_SHARE_READ, c.disposition);
      EXPECT_EQ(GetLastError(), c.error);
      EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.bOpens);
      if (h != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(h, "ab", 2, &written, nullptr));
        EXPECT_TRUE(CloseHandle(h));
      }
      EXPECT_TRUE(std::filesystem::is_symlink(name));
      if (c.contentAfter)
        EXPECT_EQ(ReadText(target.string()), c.contentAfter);
      else
        EXPECT_FALSE(std::filesystem::exists(target));
    }
  }
}

// A FIFO, a device or a socket exists but is no file: every way of opening
// one ends at once, refused as a folder is.
TEST_F(FileTest, NamesThatAreNoFileAreRefusedWithoutBlocking) {
  ASSERT_TRUE(kiv::test::MakeFifo(m_dir.Native("fifo")));
  struct Case {
    std::string path;
    DWORD access, disposition;
  } cases[] = {
      {m_dir.Native("fifo"), GENERIC_READ, OPEN_EXISTING},
      {m_dir.Native("fifo"), GENERIC_WRITE, OPEN_EXISTING},
      {m_dir.Native("fifo"), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS},
      {m_dir.Native("fifo"), GENERIC_WRITE, CREATE_ALWAYS},
      {m_dir.Native("fifo"), GENERIC_WRITE, TRUNCATE_EXISTING},
      {"/dev/null", GENERIC_READ, OPEN_EXISTING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " access " << std::hex << c.access << " disposition "
                                    << c.disposition);
    kiv::test::CFifoWatchdog watchdog(m_dir.Native("fifo"));
    const HANDLE h = CreateFileW(kiv::test::Wide(c.path).c_str(), c.access, FILE_SHARE_READ, nullptr, c.disposition,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    const bool bOpened = h != INVALID_HANDLE_VALUE;
    if (bOpened) CloseHandle(h);
    EXPECT_FALSE(watchdog.Stop()) << "the open blocked";
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
}

TEST_F(FileTest, SharingRefusesOnlyConflictingWriters) {
  struct Case {
    DWORD firstAccess, firstShare, secondAccess, secondShare, secondDisposition;
    bool bSecondOpens;
  } cases[] = {
      {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS, false},
      {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, false},
      {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, true},
      {GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
       OPEN_EXISTING, true},
      {GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, false},
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "share " << c.firstShare << " then " << c.secondAccess << "/" << c.secondShare);
    WriteText(m_dir.Native("log"), "kept");
    HANDLE first = Open("log", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    HANDLE second = Open("log", c.secondAccess, c.secondShare, c.secondDisposition);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.bSecondOpens);
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
      EXPECT_EQ(ReadText(m_dir.Native("log")), "kept");  // a refused CREATE_ALWAYS truncates nothing
    } else {
      CloseHandle(second);
    }
    CloseHandle(first);
    HANDLE after = Open("log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);  // closing drops the lock
    EXPECT_NE(after, INVALID_HANDLE_VALUE);
    CloseHandle(after);
  }
}

TEST_F(FileTest, ReadWriteAndSeek) {
  HANDLE h = Open("data", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(h, &high), 11u);
  EXPECT_EQ(high, 0u);
  LARGE_INTEGER size{};
  EXPECT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 11);

  char buf[16] = {};
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "world");
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(n, 0u);

  EXPECT_EQ(SetFilePointer(h, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 11u);  // a refused move stays put
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

  LONG moveHigh = 1;  // 4 GiB + 2: beyond 32 bits only with the high half
  EXPECT_EQ(SetFilePointer(h, 2, &moveHigh, FILE_BEGIN), 2u);
  EXPECT_EQ(moveHigh, 1);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  LARGE_INTEGER to{}, now{};
  to.QuadPart = 6;
  EXPECT_TRUE(SetFilePointerEx(h, to, &now, FILE_BEGIN));
  EXPECT_EQ(now.QuadPart, 6);
  EXPECT_TRUE(WriteFile(h, "W", 1, &n, nullptr));
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(ReadText(m_dir.Native("data")), "hello World");

  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileTest, AccessIsEnforced) {
  WriteText(m_dir.Native("ro"), "abc");
  HANDLE reader = Open("ro", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  DWORD n = 0;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(FlushFileBuffers(reader));
  HANDLE writer = Open("ro", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
  char c;
  EXPECT_FALSE(ReadFile(writer, &c, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  OVERLAPPED ov{};
  EXPECT_FALSE(ReadFile(reader, &c, 1, &n, &ov));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(reader);
  CloseHandle(writer);
}

TEST_F(FileTest, HandlesOfOtherKindsAreNotFiles) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD n = 0;
  EXPECT_FALSE(WriteFile(event, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetFileSize(event, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(GetModuleHandleW(nullptr))));
}

TEST_F(FileTest, MoveReplacesAtomicallyAndMoveExRefusesWithoutTheFlag) {
  WriteText(m_dir.Native("new"), "new");
  WriteText(m_dir.Native("old"), "old");
  EXPECT_FALSE(MoveFileExW(m_dir.Wide("new").c_str(), m_dir.Wide("old").c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(ReadText(m_dir.Native("old")), "old");

  EXPECT_TRUE(MoveFileW(m_dir.Wide("new", true).c_str(), m_dir.Wide("old", true).c_str()));
  EXPECT_EQ(ReadText(m_dir.Native("old")), "new");
  EXPECT_FALSE(std::filesystem::exists(m_dir.Native("new")));

  EXPECT_TRUE(MoveFileExW(m_dir.Wide("old").c_str(), m_dir.Wide("other").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadText(m_dir.Native("other")), "new");

  EXPECT_FALSE(MoveFileW(m_dir.Wide("gone").c_str(), m_dir.Wide("x").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(MoveFileW(m_dir.Wide("other").c_str(), m_dir.Wide("nodir/x").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileTest, NamesInTheFileSystem) {
  WriteText(m_dir.Native("file"), "x");
  EXPECT_EQ(GetFileAttributesW(m_dir.Wide("file").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(m_dir.Wide("", true).c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(m_dir.Wide("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(m_dir.Wide("missing/x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  std::filesystem::permissions(m_dir.Native("file"), std::filesystem::perms::owner_read);
  EXPECT_EQ(GetFileAttributesW(m_dir.Wide("file").c_str()), FILE_ATTRIBUTE_READONLY);

  EXPECT_TRUE(CreateDirectoryW(m_dir.Wide("a", true).c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(m_dir.Wide("a").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(m_dir.Wide("b/c").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_FALSE(DeleteFileW(m_dir.Wide("a").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(DeleteFileW(m_dir.Wide("file", true).c_str()));
  EXPECT_FALSE(DeleteFileW(m_dir.Wide("file").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileSystem, FolderQueriesReportTheSizeTheyNeed) {
  WCHAR small[2];
  const DWORD needed = GetCurrentDirectoryW(2, small);
  const std::u16string cwd = kiv::platform::Utf8ToUtf16(std::filesystem::current_path().string());
  EXPECT_EQ(needed, cwd.size() + 1);
  std::u16string buffer(needed, u'?');
  EXPECT_EQ(GetCurrentDirectoryW(needed, buffer.data()), cwd.size());
  EXPECT_EQ(buffer.c_str(), cwd);

  const DWORD tempNeeded = GetTempPathW(0, nullptr);
  std::u16string temp(tempNeeded, u'?');
  EXPECT_EQ(GetTempPathW(tempNeeded, temp.data()), tempNeeded - 1);
  EXPECT_EQ(temp[tempNeeded - 2], u'/');
}

}  // namespace
