// The scratch folder every test, benchmark and fuzz target makes.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsFreshAndGoesWithEverythingInIt) {
  fs::path path;
  {
    const kiv::test::CTempFolder outer("kiv-outer"), inner("kiv-inner");
    EXPECT_NE(outer.Path(), inner.Path());
    path = outer.Path();
    ASSERT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
    fs::create_directories(outer / "a" / "b");
    std::ofstream(outer / "a" / "b" / "file.txt") << "bytes";
  }
  EXPECT_FALSE(fs::exists(path));
}

// A folder that cannot be made must stop the caller, never leave an empty
// path under which files would land at the root.
TEST(TempFolder, ThatCannotBeMadeThrowsTheReason) {
  const kiv::test::CTempFolder scratch;
  const fs::path file = scratch / "not-a-folder";
  std::ofstream(file) << "x";
  try {
    const kiv::test::CTempFolder folder("kiv", file);
    FAIL() << "made " << folder.Path();
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOTDIR);
    const std::string what = error.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    EXPECT_NE(what.find(std::generic_category().message(ENOTDIR)), std::string::npos) << what;
  }
}

}  // namespace
