// Reading a definition file into memory: the open errors as HRESULTs, empty,
// oversized and short-read files.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

// The first read goes through a fixture inside a folder and the second passes a null path, which
// is answered with E_POINTER.
TEST(ReadXmlFile, TheWholeFileWithATerminator) {
  CKivUIPanelLoader::XmlBuffer buffer;
  ASSERT_EQ(CKivUIPanelLoader::ReadXmlFile(FixturePath("sub/resources.xml"), &buffer), S_OK);
  // This comparison stops at the first NUL, so it holds only if the terminator directly follows
  // the file's last byte, the newline.
  EXPECT_STREQ(buffer.get(), "<KivUIResource/>\n");
  EXPECT_EQ(CKivUIPanelLoader::ReadXmlFile(nullptr, &buffer), E_POINTER);
}

struct SOpenCase {
  const char* psWhat;
  const char* psRelative;  // under the scratch folder
  HRESULT hr;
};

class ReadXmlFileOpen : public ::testing::TestWithParam<SOpenCase> {};

TEST_P(ReadXmlFileOpen, MapsTheErrorToTheWin32Code) {
  CScratchFolder folder;
  // One write serves the whole table: it gives "present/none.xml" an existing parent folder and
  // gives the "present" row a folder to open as a file.
  folder.Write("present/file.xml", "<KivUI/>");
  CKivUIPanelLoader::XmlBuffer buffer;
  CLogCapture capture;
  EXPECT_EQ(CKivUIPanelLoader::ReadXmlFile(folder.Path(GetParam().psRelative), &buffer), GetParam().hr)
      << GetParam().psWhat;
  EXPECT_EQ(buffer, nullptr);
  ASSERT_EQ(Records(capture).size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // path after the quote differs on each run.
  EXPECT_EQ(Records(capture)[0].sMessage.rfind("CreateFileW( \"", 0), 0u);
}

// The low 16 bits are the Win32 code: 2 for file not found, 3 for path not found, 5 for access
// denied.
INSTANTIATE_TEST_SUITE_P(Table, ReadXmlFileOpen,
                         ::testing::Values(SOpenCase{"missing file", "present/none.xml", HRESULT(0x80070002)},
                                           SOpenCase{"missing folder", "absent/none.xml", HRESULT(0x80070003)},
                                           SOpenCase{"a folder", "present", HRESULT(0x80070005)}));

TEST(ReadXmlFile, EmptyAndOversizedFilesFail) {
  CScratchFolder folder;
  CKivUIPanelLoader::XmlBuffer buffer;
  CLogCapture capture;
  EXPECT_EQ(CKivUIPanelLoader::ReadXmlFile(FixturePath("empty.xml"), &buffer), E_FAIL);
  EXPECT_EQ(Records(capture).at(0).sMessage, "nFileSize is 0.");
  // A sparse file: no disk space is used.
  const CStringW sLarge = folder.Write("large.xml", "<");
  // One byte over 64 MiB: 67108864 + 1 = 67108865, the number the record must show.
  std::filesystem::resize_file(folder.Folder() + "/large.xml", 64ull * 1024 * 1024 + 1);
  EXPECT_EQ(CKivUIPanelLoader::ReadXmlFile(sLarge, &buffer), E_FAIL);
  // The capture spans both reads, so index 0 is still the empty file's record and this one is
  // index 1.
  EXPECT_EQ(Records(capture).at(1).sMessage, "nFileSize is too large.[67108865]");
  EXPECT_EQ(buffer, nullptr);
}

TEST(ReadXmlFile, AReadShorterThanTheSizeFails) {
  // Kernel attribute files report a page as their size and hold a few bytes.
  const char* psPath = "/sys/devices/system/cpu/online";
  std::error_code error;
  // On failure file_size returns the largest value, which passes the size test, so the error code
  // has to be checked as well.
  if (std::filesystem::file_size(psPath, error) <= 64 || error) GTEST_SKIP() << "no short-reading file here";
  CKivUIPanelLoader::XmlBuffer buffer;
  CLogCapture capture;
  EXPECT_EQ(CKivUIPanelLoader::ReadXmlFile(u"/sys/devices/system/cpu/online", &buffer), E_FAIL);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_NE(Records(capture).at(0).sMessage.find("ReadFile() read "), std::string::npos);
}

}  // namespace
}  // namespace kiv::test
