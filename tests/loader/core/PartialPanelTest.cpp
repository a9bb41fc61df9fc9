// Partial panel files: relative paths from the containing file, and files
// that include themselves, directly, through another or too deeply.
#include <gtest/gtest.h>

#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

class PartialPanel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(m_pRoot->CreateWindowFramePanel(&m_pFrame), S_OK); }
  HRESULT Load(const CStringW& sPath) { return MakeLoader(m_pRoot)->Load(sPath, m_pFrame.get()); }
  std::string Tree() { return TreeText(m_pFrame, m_pRoot.get()); }
  static size_t Count(const std::vector<SErrorRecord>& records, const std::string& sMessage) {
    size_t n = 0;
    for (const auto& record : records) n += record.sMessage == sMessage;
    return n;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::shared_ptr<IKivUIWindowFramePanel> m_pFrame;
};

TEST_F(PartialPanel, RelativePathsStartFromTheContainingFile) {
  ASSERT_EQ(Load(FixturePath("partial_host.xml")), S_OK);
  // The element's own name is not read: the panel is the file's.
  EXPECT_EQ(Tree(), "(part(leaf),sibling)");
}

TEST_F(PartialPanel, AFileThatIncludesItselfIsSkippedWithARecord) {
  CLogCapture capture;
  ASSERT_EQ(Load(FixturePath("cycle_self.xml")), S_OK);
  EXPECT_EQ(Tree(), "(self)");
  const auto records = Records(capture);
  const std::string sPath = Narrow(FixturePath("cycles/self.xml"));
  EXPECT_EQ(Count(records, "\"" + sPath + "\" is already being read."), 1u);
  EXPECT_EQ(Count(records, "LoadResource() failed.[0x80004005]"), 1u);
}

TEST_F(PartialPanel, ATwoFileCycleIsSkippedWhereItCloses) {
  CLogCapture capture;
  ASSERT_EQ(Load(FixturePath("cycle_two.xml")), S_OK);
  EXPECT_EQ(Tree(), "(a(b))");
  EXPECT_EQ(Count(Records(capture), "\"" + Narrow(FixturePath("cycles/a.xml")) + "\" is already being read."), 1u);
}

// Each file takes two levels of the panel tree: its element and its panel.
// The file past the depth refuses the load; what was read before it stays
// in the frame the caller gave.
TEST_F(PartialPanel, FilesNestedDeeperThanThePanelTreeRefuseTheLoad) {
  CScratchFolder folder;
  for (int i = 0; i < 140; ++i) {
    const std::string sNext = "<PartialPanel file-path=\"p" + std::to_string(i + 1) + ".xml\"/>";
    folder.Write("p" + std::to_string(i) + ".xml", "<KivUIPartialPanel><Panel name=\"p" + std::to_string(i) + "\">" +
                                                       sNext + "</Panel></KivUIPartialPanel>");
  }
  CLogCapture capture;
  ASSERT_EQ(Load(folder.Write("host.xml",
                              "<KivUI><WindowFramePanel><PartialPanel file-path=\"p0.xml\"/>"
                              "</WindowFramePanel></KivUI>")),
            E_FAIL);
  std::string sExpected = "p127";
  for (int i = 126; i >= 0; --i) sExpected = "p" + std::to_string(i) + "(" + sExpected + ")";
  EXPECT_EQ(Tree(), "(" + sExpected + ")");
  EXPECT_EQ(Count(Records(capture), "panels nest deeper than 256."), 1u);
}

TEST_F(PartialPanel, TheGuardIsReleasedWhenAFileIsDone) {
  // The same file twice, side by side, is no cycle.
  CScratchFolder folder;
  folder.Write("leaf.xml", "<KivUIPartialPanel><Panel name=\"leaf\"/></KivUIPartialPanel>");
  ASSERT_EQ(Load(folder.Write("host.xml",
                              "<KivUI><WindowFramePanel><PartialPanel file-path=\"leaf.xml\"/>"
                              "<PartialPanel file-path=\"./leaf.xml\"/></WindowFramePanel></KivUI>")),
            S_OK);
  EXPECT_EQ(Tree(), "(leaf,leaf)");
}

TEST_F(PartialPanel, AFileWithoutPanelOrRootFails) {
  CScratchFolder folder;
  auto pLoader = MakeLoader(m_pRoot);
  PanelPtr pPanel;
  EXPECT_EQ(pLoader->LoadPartialPanelFile(folder.Write("none.xml", "<KivUIPartialPanel><Button/></KivUIPartialPanel>"),
                                          m_pFrame.get(), &pPanel),
            E_UNEXPECTED);
  EXPECT_EQ(pLoader->LoadPartialPanelFile(folder.Write("root.xml", "<KivUI><Panel/></KivUI>"), m_pFrame.get(), &pPanel),
            E_FAIL);
  EXPECT_EQ(pPanel, nullptr);
}

}  // namespace
}  // namespace kiv::test
