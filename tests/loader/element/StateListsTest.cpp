// The state lists of a panel element: which children count as entries, the
// sibling rule of Property lists, duplicates, and missing attributes.
#include <gtest/gtest.h>

#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

// Runs a loader against a panel that writes its setter calls into a journal. Apply loads a list
// text, and Entries then picks out the lines of one setter, so the tests compare what the loader
// handed over, in order.
class StateLists : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests may use m_pLoader
  // without checking it.
  void SetUp() override { ASSERT_TRUE(m_pLoader); }

  HRESULT Apply(const std::string& sChildren) {
    CParsedElement element(("<Panel>" + sChildren + "</Panel>").c_str());
    // Drops the lines of earlier work on the panel, so Entries shows this load only.
    m_Journal->clear();
    return m_pLoader->LoadPanelBasicProperties(element.Get(), m_pRoot.get(), m_pPanel.get());
  }

  // The journal lines of one setter.
  std::vector<std::string> Entries(const std::string& sSetter) const {
    std::vector<std::string> entries;
    // A match at index 0 means the line starts with the setter's name, so "SetStateProperties"
    // does not pick up "SetGlobalStateProperties". The colon keeps a shorter name from matching a
    // longer one. From "SetStateProperties:a text=2" the entry "a text=2" remains.
    for (const auto& s : *m_Journal)
      if (s.rfind(sSetter + ":", 0) == 0) entries.push_back(s.substr(sSetter.size() + 1));
    return entries;
  }

  // The order of these members matters: the loader and the panel are built from m_pRoot, and the
  // panel also from m_Journal, so both must be declared before their users.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::unique_ptr<CKivUIPanelLoader> m_pLoader = MakeLoader(m_pRoot);
  Journal m_Journal = MakeJournal();
  std::shared_ptr<CJournalPanel> m_pPanel = std::make_shared<CJournalPanel>(m_pRoot, m_Journal);
};

TEST_F(StateLists, StatesInAnyCaseAndTheSiblingsOfTheFirstProperty) {
  ASSERT_EQ(Apply("<StateList>"
                  "<State name=\"a\"><Property name=\"text\" value=\"1\"/><Property name=\"text\" value=\"2\"/></State>"
                  "<state name=\"b\"/>"
                  "<Note name=\"skipped\"/>"
                  "<STATE name=\"c\"><Before name=\"x\" value=\"no\"/><Property name=\"p\" value=\"1\"/>"
                  "<Item name=\"q\" value=\"2\"/></STATE>"
                  "</StateList>"
                  "<StateList><State name=\"second-list\"/></StateList>"),
            S_OK);
  // In "a" the later of two equal property names wins. "b" has no properties and still counts. In
  // "c" the element before the first Property is passed over, while the Item after it is read as a
  // property. The Note and the second StateList leave no entry.
  EXPECT_EQ(Entries("SetStateProperties"), (std::vector<std::string>{"a text=2", "b", "c p=1 q=2"}));
}

TEST_F(StateLists, GlobalStatesAndCombinations) {
  ASSERT_EQ(Apply("<GlobalStateList>"
                  "<GlobalState name=\"mode\" state=\"day night\"><Property name=\"text\" value=\"sun\"/></GlobalState>"
                  "<globalstate name=\"zoom\" state=\"2\"/>"
                  "</GlobalStateList>"
                  "<CombinationGlobalStateList>"
                  "<CombinationGlobalState><GlobalStates><GlobalState name=\"a\" state=\"1\"/>"
                  "<GlobalState name=\"a\" state=\"2\"/><GLOBALSTATE name=\"b\" state=\"3\"/><Other/></GlobalStates>"
                  "<Properties><Property name=\"text\" value=\"both\"/></Properties></CombinationGlobalState>"
                  "<combinationglobalstate/>"
                  "</CombinationGlobalStateList>"),
            S_OK);
  // The state attribute is handed over as one string: "day night" is not split into two entries.
  EXPECT_EQ(Entries("SetGlobalStateProperties"), (std::vector<std::string>{"mode=day night text=sun", "zoom=2"}));
  // For a repeated global state the first value stays, a=1, unlike the properties of a state,
  // where the last one wins. An empty combination is still handed over, as an empty entry.
  EXPECT_EQ(Entries("SetCombinationGlobalStateProperties"), (std::vector<std::string>{"a=1&b=3 text=both", ""}));
}

// One row of the table below: the children to load, the single log message expected, and how far
// the load got.
struct SMissingCase {
  const char* psChildren;
  const char* psMessage;
  size_t nEntriesBefore;  // list entries handed over before the failing one
};

class StateListsMissing : public StateLists, public ::testing::WithParamInterface<SMissingCase> {};

// A failing entry does not undo the ones before it: they have already reached the panel when
// E_FAIL comes back.
TEST_P(StateListsMissing, AttributeFailsAfterTheEntriesBeforeIt) {
  const SMissingCase& c = GetParam();
  CLogCapture capture;
  EXPECT_EQ(Apply(c.psChildren), E_FAIL);
  EXPECT_EQ(
      Records(capture),
      (std::vector<SErrorRecord>{{"KivUIPanelLoader", "CKivUIPanelLoader::LoadPanelBasicProperties", c.psMessage}}));
  // Combination entries are not in this sum; the rows that fail in a combination expect 0 from the
  // two setters counted here.
  EXPECT_EQ(Entries("SetStateProperties").size() + Entries("SetGlobalStateProperties").size(), c.nEntriesBefore);
  EXPECT_EQ(Entries("SetBlendInfo").size(), 1u);  // the attributes before the lists stay applied
}

// The counts show when an entry is handed over. In the first row "ok" is complete before the
// nameless State fails, giving 1. In the second, State "s" has its name but its Property fails,
// giving 0, so a state goes to the panel only after its properties are read. The sixth row gives 1
// because the StateList is applied before the GlobalStateList fails.
INSTANTIATE_TEST_SUITE_P(
    Table, StateListsMissing,
    ::testing::Values(
        SMissingCase{"<StateList><State name=\"ok\"/><State/></StateList>",
                     "pChildElement->Attribute( \"name\" ) failed.", 1},
        SMissingCase{"<StateList><State name=\"s\"><Property value=\"v\"/></State></StateList>",
                     "pPropertyElement->Attribute( \"name\" ) failed.", 0},
        SMissingCase{"<StateList><State name=\"s\"><Property name=\"text\"/></State></StateList>",
                     "pPropertyElement->Attribute( \"value\" ) failed.", 0},
        // The sibling rule reads any element after the first Property as one.
        SMissingCase{"<StateList><State name=\"s\"><Property name=\"a\" value=\"1\"/><Comment/></State></StateList>",
                     "pPropertyElement->Attribute( \"name\" ) failed.", 0},
        SMissingCase{"<GlobalStateList><GlobalState state=\"1\"/></GlobalStateList>",
                     "pChildElement->Attribute( \"name\" ) failed.", 0},
        SMissingCase{"<StateList><State name=\"ok\"/></StateList><GlobalStateList><GlobalState name=\"g\"/>"
                     "</GlobalStateList>",
                     "pChildElement->Attribute( \"state\" ) failed.", 1},
        SMissingCase{"<CombinationGlobalStateList><CombinationGlobalState><GlobalStates><GlobalState state=\"1\"/>"
                     "</GlobalStates></CombinationGlobalState></CombinationGlobalStateList>",
                     "pGlobalStateElement->Attribute( \"name\" ) failed.", 0},
        SMissingCase{"<CombinationGlobalStateList><CombinationGlobalState><GlobalStates><GlobalState name=\"a\"/>"
                     "</GlobalStates></CombinationGlobalState></CombinationGlobalStateList>",
                     "pGlobalStateElement->Attribute( \"state\" ) failed.", 0}));

TEST_F(StateLists, TheInitialStateAppliesItsProperties) {
  // A real panel in place of the journal one, because the test reads the resulting state and text
  // back from it.
  const auto pPanel = MakePanel(m_pRoot);
  CParsedElement element(
      "<Panel state=\"on\" text=\"off\"><StateList><State name=\"on\"><Property name=\"text\" value=\"lit\"/>"
      "</State></StateList></Panel>");
  ASSERT_EQ(m_pLoader->LoadPanelBasicProperties(element.Get(), m_pRoot.get(), pPanel.get()), S_OK);
  EXPECT_STREQ(pPanel->GetState(), "on");
  // The element's own text is "off"; "lit" shows that the properties of state "on" take effect
  // over the text attribute of the same element.
  EXPECT_EQ(Narrow(pPanel->GetText()), "lit");
}

}  // namespace
}  // namespace kiv::test
