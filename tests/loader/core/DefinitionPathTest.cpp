// Path text of definition files: folders, joining and collapsing.
#include <gtest/gtest.h>

#include "loader/core/KivUIDefinitionPath.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

// Checks path handling purely on text, without creating any files. Each table row joins a folder
// and a path, then feeds the resolved text, not the raw input, to the folder lookup, so both
// expectations in a row depend on the join. Canonical paths are checked separately because a
// relative one depends on the process's working folder.
struct SPathCase {
  const char16_t* pszFolder;
  const char16_t* pszPath;
  const char* psResolved;
  const char* psFolderOfResolved;
};

class DefinitionPath : public ::testing::TestWithParam<SPathCase> {};

TEST_P(DefinitionPath, ResolvesAndFindsTheFolder) {
  const SPathCase& c = GetParam();
  const CStringW sResolved = CKivUIDefinitionPath::Resolve(c.pszFolder, c.pszPath);
  EXPECT_EQ(Narrow(sResolved), c.psResolved);
  EXPECT_EQ(Narrow(CKivUIDefinitionPath::FolderOf(sResolved)), c.psFolderOfResolved);
}

// A ".." with nothing left to remove is dropped under the root but kept in a relative path: "a"
// with "../../x.xml" uses one ".." to cancel "a" and keeps the other, giving "../x.xml".
INSTANTIATE_TEST_SUITE_P(Table, DefinitionPath,
                         ::testing::Values(SPathCase{u"/defs", u"part.xml", "/defs/part.xml", "/defs"},
                                           SPathCase{u"/defs/", u"sub\\part.xml", "/defs/sub/part.xml", "/defs/sub"},
                                           SPathCase{u"/defs/a", u"../b/./c.xml", "/defs/b/c.xml", "/defs/b"},
                                           SPathCase{u"/defs", u"/abs/x.xml", "/abs/x.xml", "/abs"},
                                           SPathCase{u"/", u"../../x.xml", "/x.xml", "/"},
                                           SPathCase{u".", u"x.xml", "x.xml", "."},
                                           SPathCase{u"a", u"../../x.xml", "../x.xml", ".."},
                                           SPathCase{u"defs", u"", "defs", "."},
                                           SPathCase{u"", u"x.xml", "x.xml", "."}));

TEST(DefinitionPathCanonical, RelativePathsStartFromTheWorkingFolder) {
  const std::string sCanonical = Narrow(CKivUIDefinitionPath::Canonical(u"a/../b.xml"));
  EXPECT_EQ(sCanonical.front(), '/');
  // The working folder varies, so only the last six characters, the length of "/b.xml", are
  // compared; "a/.." has cancelled out.
  EXPECT_EQ(sCanonical.substr(sCanonical.size() - 6), "/b.xml");
  EXPECT_EQ(Narrow(CKivUIDefinitionPath::Canonical(u"\\x\\.\\y.xml")), "/x/y.xml");
}

}  // namespace
}  // namespace kiv::test
