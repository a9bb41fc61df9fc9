// Loading definition files: the roots, the order of the steps, default
// global states, the record chain of a failure, and the system object's
// CreateWindowFramePanel from a file.
#include <gtest/gtest.h>

#include <utility>

#include "loader/factory/KivUIBasicControlFactory.h"
#include "tests/loader/support/LoaderTestSupport.h"
#include "tests/panel/support/FrameTestSupport.h"
#include "tests/panel/support/PanelFakes.h"

namespace kiv::test {
namespace {

// Tests that look at what a failed load left behind use m_pLoaded. The frame is made before the
// load and stays readable afterwards, whereas CreateWindowFramePanel with a path hands out no
// frame when it fails.
class DefinitionLoad : public FrameTest {
 protected:
  // Loads the fixture into m_pLoaded, a fresh frame of the root.
  HRESULT LoadFixture(const char* psName) {
    // EXPECT and not ASSERT, because ASSERT_EQ returns without a value and does not compile in a
    // function that returns HRESULT.
    EXPECT_EQ(m_pRoot->CreateWindowFramePanel(&m_pLoaded), S_OK);
    auto pLoader = MakeLoader(m_pRoot);
    return pLoader->Load(FixturePath(psName), m_pLoaded.get());
  }
  std::string Tree() { return TreeText(m_pLoaded, m_pRoot.get()); }

  std::shared_ptr<IKivUIWindowFramePanel> m_pLoaded;
};

TEST_F(DefinitionLoad, AFrameFromAFileThroughTheSystemObject) {
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  ASSERT_EQ(m_pRoot->CreateWindowFramePanel(FixturePath("minimal.xml"), &pFrame, nullptr), S_OK);
  ASSERT_TRUE(pFrame);
  // The element no factory serves is left out without a record.
  EXPECT_EQ(TreeText(pFrame, m_pRoot.get()), "(first,second)");
  RECT rc{};
  ASSERT_EQ(pFrame->GetRect(&rc), S_OK);
  EXPECT_EQ(rc, (RECT{0, 0, 320, 240}));
  PanelPtr pFirst;
  ASSERT_EQ(pFrame->FindUIPanel("first", &pFirst), S_OK);
  ASSERT_EQ(pFirst->GetRect(&rc), S_OK);
  EXPECT_EQ(rc, (RECT{10, 10, 110, 60}));
}

TEST_F(DefinitionLoad, AFailedLoadLeavesTheOutParameterAndRecordsTheChain) {
  // The out parameter starts with a real frame, so the test can tell "left alone" from "set to
  // null".
  const auto pBefore = m_pFrame;
  std::shared_ptr<IKivUIWindowFramePanel> pFrame = pBefore;
  CLogCapture capture;
  const CStringW sPath = FixturePath("deep_failure.xml");
  EXPECT_EQ(m_pRoot->CreateWindowFramePanel(sPath, &pFrame, nullptr), E_FAIL);
  EXPECT_EQ(pFrame, pBefore);
  const std::string sLoad = "loader.Load( \"" + Narrow(sPath) + "\" ) failed.[0x80004005]";
  // The innermost failure is recorded first and each caller adds its own line after it. Adding or
  // dropping a record anywhere along this path changes the list.
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanelLoader", "CKivUIPanelLoader::LoadPanelBasicProperties",
                 "pChildElement->Attribute( \"name\" ) failed."},
                {"KivUIPanelLoader", "CKivUIPanelLoader::LoadWindowFramePanel",
                 "LoadPanelBasicProperties() failed.[0x80004005]"},
                {"KivUIPanelLoader", "CKivUIPanelLoader::LoadXML", "LoadWindowFramePanel() failed.[0x80004005]"},
                {"KivUIPanelLoader", "CKivUIPanelLoader::Load", "Load() failed.[0x80004005]"},
                {"KivUIPanelSystemObject", "CKivUIPanelSystemObject::CreateWindowFramePanel", sLoad}}));
}

TEST_F(DefinitionLoad, OnlyTheExactRootIsADefinition) {
  for (const char* psName : {"wrong_root_case.xml", "wrong_root_kind.xml"}) {
    CLogCapture capture;
    EXPECT_EQ(LoadFixture(psName), E_FAIL) << psName;
    // at() throws when there is no record, which fails the test instead of reading past the end.
    EXPECT_EQ(Records(capture).at(0).sMessage, "root element was not found.") << psName;
  }
}

// Every parse error names a place: the parser's own, or the end of the text
// where the parser ran out without naming one.
TEST_F(DefinitionLoad, AMalformedFileFailsWithARowAndColumn) {
  struct SCase {
    const char* psName;
    std::string sXml;
    const char* psMessage;
  };
  // Columns count characters from 1. In "cut after name=" 7 + 23 characters come before the end,
  // giving column 31. On the third line the tab leads to column 5, the three-byte character counts
  // as one, and 21 characters end at column 26. In the "\n\r" row the byte C3 takes the "<" after
  // it into one column, 80 is another, and the 18 characters of the tag lead to column 21.
  const SCase cases[] = {
      {"cut after an open tag", "<KivUI><WindowFramePanel name=\"f\" size=\"{40,40}\">",
       "TiXmlDocument::Parse() failed: Error reading Element value. (row 1, column 50)."},
      {"cut after name=", "<KivUI><WindowFramePanel name=",
       "TiXmlDocument::Parse() failed: Error reading Attributes. (row 1, column 31)."},
      {"cut on the third line, after a tab and a UTF-8 character",
       "<KivUI>\r\n<WindowFramePanel>\n\t<Panel text=\"\xE3\x81\x82\" name=",
       "TiXmlDocument::Parse() failed: Error reading Attributes. (row 3, column 26)."},
      {"a line break ends the text", "<KivUI>\n<WindowFramePanel>\n",
       "TiXmlDocument::Parse() failed: Error reading end tag. (row 3, column 1)."},
      {"a byte-order mark has no width", "<KivUI>\n\xEF\xBB\xBF<",
       "TiXmlDocument::Parse() failed: Error reading Element value. (row 2, column 2)."},
      {"nor have U+FFFE and U+FFFF", "<KivUI>\n\xEF\xBF\xBE\xEF\xBF\xBFx\xEF\xBB\xBEy",
       "TiXmlDocument::Parse() failed: Error reading Element value. (row 2, column 4)."},
      {"\"\\n\\r\" ends one line, a lead byte takes its bytes whatever they are",
       "<KivUI>\n\r\xC3<\x80<WindowFramePanel>",
       "TiXmlDocument::Parse() failed: Error reading Element value. (row 2, column 21)."},
      {"a mismatched end tag", "<KivUI>\n  <WindowFramePanel></Panel></KivUI>",
       "TiXmlDocument::Parse() failed: Error reading end tag. (row 2, column 21)."},  // the parser's own place
  };
  for (const SCase& c : cases) {
    CScratchFolder folder;
    // A new frame for each case, so an empty tree speaks for this document alone.
    ASSERT_EQ(m_pRoot->CreateWindowFramePanel(&m_pLoaded), S_OK);
    CLogCapture capture;
    EXPECT_EQ(MakeLoader(m_pRoot)->Load(folder.Write("cut.xml", c.sXml), m_pLoaded.get()), E_FAIL) << c.psName;
    EXPECT_EQ(Tree(), "") << c.psName;  // nothing of the half document was loaded
    const auto records = Records(capture);
    ASSERT_FALSE(records.empty()) << c.psName;
    EXPECT_EQ(records[0].sFunction, "CKivUIPanelLoader::LoadXML") << c.psName;
    EXPECT_EQ(records[0].sMessage, c.psMessage) << c.psName;
  }
}

// The parser compares each attribute of an element with all before it, so a
// definition's elements may hold at most 64 (none reads half as many): 80,000
// would take minutes. An element at the limit loads.
TEST_F(DefinitionLoad, DocumentsPastTheReadersLimitsAreRefusedBeforeParsing) {
  // 300 panels inside the two outer elements nest 302 deep, past the limit of 256. The text is
  // well formed, so only the depth can be refused.
  std::string sDeep;
  for (int i = 0; i < 300; ++i) sDeep += "<Panel>";
  for (int i = 0; i < 300; ++i) sDeep += "</Panel>";
  const auto wide = [](int nAttributes) {
    std::string sWide = "<Panel name='wide'";
    // Starts at 1 because name is the first attribute: wide(65) has name and a1 to a64. The
    // numbers keep the names distinct, as XML allows no attribute twice in an element.
    for (int i = 1; i < nAttributes; ++i) sWide += " a" + std::to_string(i) + "='1'";
    return sWide + "/>";
  };
  const std::pair<std::string, const char*> cases[] = {
      {sDeep, "the document nests deeper than 256 elements."},
      {wide(80000), "an element of the document has more than 64 attributes."},
      {wide(65), "an element of the document has more than 64 attributes."},
      {wide(64), nullptr},
  };
  for (const auto& [sPanels, psRecord] : cases) {
    CScratchFolder folder;
    ASSERT_EQ(m_pRoot->CreateWindowFramePanel(&m_pLoaded), S_OK);
    CLogCapture capture;
    const std::string sXml = "<KivUI><WindowFramePanel>" + sPanels + "</WindowFramePanel></KivUI>";
    const HRESULT hrLoad = MakeLoader(m_pRoot)->Load(folder.Write("hostile.xml", sXml), m_pLoaded.get());
    // A null record marks the case that must load, exactly at the limit of 64.
    if (!psRecord) {
      EXPECT_EQ(hrLoad, S_OK);
      EXPECT_EQ(Tree(), "(wide)");
      continue;
    }
    EXPECT_EQ(hrLoad, E_FAIL);
    EXPECT_EQ(Records(capture).at(0).sMessage, psRecord);
    EXPECT_EQ(Tree(), "");
  }
}

// The returned error and the path in the second record both belong to the missing resource file,
// so the load stopped there. 0x80070002 is the HRESULT form of ERROR_FILE_NOT_FOUND.
TEST_F(DefinitionLoad, ResourceFilesAreIncludedBeforeScenarioFilesWhateverTheirPlace) {
  CLogCapture capture;
  EXPECT_EQ(LoadFixture("include_order.xml"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  const auto records = Records(capture);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[1].sMessage,
            "ReadXmlFile( \"" + Narrow(FixturePath("sub/missing_resources.xml")) + "\" ) failed.[0x80070002]");
  // The frame element comes after the includes.
  EXPECT_EQ(Tree(), "");
}

TEST_F(DefinitionLoad, IncludedFilesOfTheirOwnKindLoad) {
  EXPECT_EQ(LoadFixture("include_both.xml"), S_OK);
  EXPECT_EQ(Tree(), "(after.includes)");

  // The capture starts after the good load, so at(0) is the first record of the failing one.
  // LoadFixture also replaces m_pLoaded with a new frame.
  CLogCapture capture;
  EXPECT_EQ(LoadFixture("include_wrong_kind.xml"), E_FAIL);
  EXPECT_EQ(Records(capture).at(0).sMessage, "pResourceElement element was not found.");
}

// Loading only stores the states, and attaching a window sends them. Each name is sent once with
// its final value, alpha before zeta.
TEST_F(DefinitionLoad, DefaultGlobalStatesLaterReplacingEarlierAndSentInNameOrderOnAttach) {
  ASSERT_EQ(LoadFixture("default_states.xml"), S_OK);
  EXPECT_STREQ(m_pLoaded->GetGlobalState("alpha"), "new");
  EXPECT_STREQ(m_pLoaded->GetGlobalState("zeta"), "1");
  PanelPtr pLamp;
  ASSERT_EQ(m_pLoaded->FindUIPanel("lamp", &pLamp), S_OK);
  EXPECT_TRUE(pLamp->IsTextEmpty());  // nothing is sent without a window

  std::vector<std::string> sent;
  // Has to be in the frame before SetWindow, which sends the events during the call.
  const auto pRecorder = AddRecorder(m_pLoaded, nullptr, "frame");
  pRecorder->m_OnEvent = [&](CPanelEvent* pEvent) {
    // The id tells which event class it is, so it must be checked before the static_cast.
    if (pEvent->m_nId != PANEL_EVENT_GLOBAL_STATE_CHANGED) return;
    const auto* pChanged = static_cast<CPanelEvent_GlobalStateChanged*>(pEvent);
    sent.push_back(std::string(pChanged->m_sStateName.GetString()) + "=" + pChanged->m_sState.GetString());
  };
  ASSERT_EQ(m_pLoaded->SetWindow(m_hWnd, false, false), S_OK);
  EXPECT_EQ(sent, (std::vector<std::string>{"alpha=new", "zeta=1"}));
  EXPECT_EQ(Narrow(pLamp->GetText()), "alpha is new");
  // Detaches while sent still exists. The handler holds it by reference, and m_pLoaded, to which
  // the recorder was added, lives on after the test body.
  ASSERT_EQ(m_pLoaded->SetWindow(nullptr, false, false), S_OK);
}

// The panel is in the tree although the load fails, so states are read after the panels and a
// failure there does not take the panels back.
TEST_F(DefinitionLoad, ADefaultGlobalStateWithoutStateFailsAfterThePanels) {
  CLogCapture capture;
  EXPECT_EQ(LoadFixture("default_state_missing.xml"), E_POINTER);
  EXPECT_EQ(Records(capture).at(0).sMessage, "pcsState is null.");
  EXPECT_EQ(Tree(), "(made)");
}

TEST_F(DefinitionLoad, AnElementNoFactoryServesFailsWithoutARecord) {
  auto pLoader = MakeLoader(m_pRoot);
  // Element names are matched with their case: "panel" is not the "Panel" that the basic factory
  // serves.
  CParsedElement element("<panel/>");
  PanelPtr pPanel;
  CLogCapture capture;
  EXPECT_EQ(pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), E_FAIL);
  EXPECT_EQ(pLoader->CreateCustomPanelFromXml("CNoSuchPanel", element.Get(), m_pRoot.get(), &pPanel), E_FAIL);
  EXPECT_TRUE(Records(capture).empty());
  EXPECT_EQ(pPanel, nullptr);
}

TEST_F(DefinitionLoad, TheFirstFactoryRegisteredForANameKeepsIt) {
  CKivUIPanelLoader loader(nullptr);
  const auto pFirst = std::make_shared<CKivUIBasicControlFactory>();
  ASSERT_EQ(loader.RegisterPanelFactory(pFirst), S_OK);
  // The second registration returns S_OK although "Panel" is already served; the name simply stays
  // with the first factory.
  ASSERT_EQ(
      loader.RegisterPanelFactory(std::make_shared<CFakePanelFactory>(m_Journal, "second", "CKivUIPanel", "Panel")),
      S_OK);
  CParsedElement element("<Panel name=\"by.first\"/>");
  PanelPtr pPanel;
  ASSERT_EQ(loader.CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), S_OK);
  EXPECT_STREQ(pPanel->GetClassName(), "CKivUIPanel");
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  // This loader has loaded no file, so it has no default frame. That counts as success with a null
  // result, not as an error.
  EXPECT_EQ(loader.GetDefaultWindowFramePanel(&pFrame), S_OK);
  EXPECT_EQ(pFrame, nullptr);
}

}  // namespace
}  // namespace kiv::test
