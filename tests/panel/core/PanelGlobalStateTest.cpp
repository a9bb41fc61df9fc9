/*
 * Checks how panels apply stored property sets when a named state changes on the window frame
 * above them. SetGlobalState on the frame sends the change down the tree. A panel first looks for
 * an entry of its own that holds the new value, then for combinations, whose other states it
 * compares with the frame's m_GlobalStates. The recording controls write the properties they
 * receive to one shared journal, so a test can compare the calls and their order across panels.
 * Log captures show which failures are reported and which stay silent.
 */
#include <gtest/gtest.h>

#include "panel/core/KivUIPanel.h"
#include "tests/panel/support/StateFakes.h"

namespace {
using namespace kiv::test;
using Records_ = std::vector<SErrorRecord>;
using Calls = std::vector<std::string>;
using Values = std::vector<CStringA>;

// frame > control, both writing one journal.
class PanelGlobalState : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame->Add(m_pControl);
    // Cleared after the tree is built, so that a test sees only the calls it causes itself.
    m_Journal->clear();
  }

  // The system object and the journal must stay declared above the two panels: members are
  // initialised in this order, and both panels are built from them.
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  Journal m_Journal = MakeJournal();
  std::shared_ptr<CStateWindowFrame> m_pFrame = std::make_shared<CStateWindowFrame>(m_pSystemObject, m_Journal);
  std::shared_ptr<CRecordingControl> m_pControl = std::make_shared<CRecordingControl>(m_pSystemObject, m_Journal);
};

// The lists for one state are searched by their text, not in the order they were set. "b" is in
// both "a b" and "b c"; "b c" sorts last and wins although it was set first. Repeated and outer
// spaces only separate values, so "y" is found in "  x   y ". Case counts, and an empty value
// matches nothing. The "a" stored for theme never answers a change of mode.
TEST_F(PanelGlobalState, TheLastValueListInTextOrderThatHoldsTheValueWins) {
  m_pControl->SetGlobalStateProperties("mode", "b c", {{"text", u"bc"}});
  m_pControl->SetGlobalStateProperties("mode", "a b", {{"text", u"ab"}});
  m_pControl->SetGlobalStateProperties("mode", "  x   y ", {{"text", u"xy"}});
  m_pControl->SetGlobalStateProperties("theme", "a", {{"text", u"theme"}});
  struct Case {
    const char* psValue;
    Calls calls;
  } cases[] = {
      {"b", {"SetText(bc)"}}, {"a", {"SetText(ab)"}}, {"y", {"SetText(xy)"}}, {"d", {}}, {"B", {}}, {"", {}},
  };
  for (const auto& c : cases) {
    m_Journal->clear();
    ASSERT_EQ(m_pFrame->SetGlobalState("mode", c.psValue), S_OK);
    EXPECT_EQ(*m_Journal, c.calls) << c.psValue;
  }
  PropertyMap properties;
  // The getter takes one value and finds the list that holds it, as a change does: "a" yields the
  // properties stored under "a b".
  EXPECT_EQ(m_pControl->GetGlobalStateProperties("mode", "a", &properties), S_OK);
  EXPECT_EQ(properties, (PropertyMap{{"text", u"ab"}}));
  CLogCapture capture;
  // An unknown value and an unknown state name both give KIV_E_NOT_FOUND without a log record, so
  // callers can use the getter to probe.
  EXPECT_EQ(m_pControl->GetGlobalStateProperties("mode", "d", &properties), KIV_E_NOT_FOUND);
  EXPECT_EQ(m_pControl->GetGlobalStateProperties("size", "a", &properties), KIV_E_NOT_FOUND);
  EXPECT_TRUE(Records(capture).empty());
}

TEST_F(PanelGlobalState, ACombinationAppliesWhenEveryStateItNamesHolds) {
  // Each state in the map may carry several values, of which one must hold: mode may be edit or
  // view, while theme must be dark.
  m_pControl->SetCombinationGlobalStateProperties({{"mode", "edit view"}, {"theme", "dark"}}, {{"text", u"both"}});
  struct Case {
    std::map<std::string, std::string> before;  // the frame's values before the change
    const char* psName;
    const char* psValue;
    bool bApplies;
  } cases[] = {
      {{{"theme", "dark"}}, "mode", "view", true},
      {{{"mode", "edit"}}, "theme", "dark", true},
      {{{"mode", "view"}}, "theme", "dark", true},
      {{}, "mode", "edit", false},  // theme never set
      {{{"theme", "light"}}, "mode", "edit", false},
      {{{"mode", "edit"}, {"theme", "dark"}}, "size", "big", false},  // not named by the entry
  };
  for (const auto& c : cases) {
    // Replacing the whole map sets the starting values without sending an event and drops what the
    // case before left. The changed state counts with its new value: in the third case mode is
    // already view, so setting theme to dark completes the pair.
    m_pFrame->m_GlobalStates = c.before;
    m_Journal->clear();
    ASSERT_EQ(m_pFrame->SetGlobalState(c.psName, c.psValue), S_OK);
    EXPECT_EQ(*m_Journal, c.bApplies ? Calls{"SetText(both)"} : Calls{}) << c.psName << "=" << c.psValue;
  }
}

// The third combination uses the same map as the first, so it replaces that entry's properties
// instead of adding an entry. "first" is therefore never applied, and the getter below lists two
// combinations, not three.
TEST_F(PanelGlobalState, SingleSetsComeFirstThenEveryCombinationThatHolds) {
  m_pControl->SetGlobalStateProperties("mode", "edit", {{"text", u"single"}});
  m_pControl->SetCombinationGlobalStateProperties({{"mode", "edit"}}, {{"text", u"first"}});
  m_pControl->SetCombinationGlobalStateProperties({{"mode", "edit"}, {"theme", "dark"}}, {{"text", u"second"}});
  m_pControl->SetCombinationGlobalStateProperties({{"mode", "edit"}}, {{"text", u"replaced"}});
  // Written straight into the frame's map, so no event for theme reaches the control and the
  // journal stays empty until mode changes.
  m_pFrame->m_GlobalStates["theme"] = "dark";
  ASSERT_EQ(m_pFrame->SetGlobalState("mode", "edit"), S_OK);
  EXPECT_EQ(*m_Journal, (Calls{"SetText(single)", "SetText(replaced)", "SetText(second)"}));

  std::vector<GlobalStateMap> combinations;
  ASSERT_EQ(m_pControl->GetDefinedCombinationGlobalStates(&combinations), S_OK);
  EXPECT_EQ(combinations, (std::vector<GlobalStateMap>{{{"mode", "edit"}}, {{"mode", "edit"}, {"theme", "dark"}}}));
  PropertyMap properties;
  ASSERT_EQ(m_pControl->GetCombinationGlobalStateProperties({{"mode", "edit"}}, &properties), S_OK);
  EXPECT_EQ(properties, (PropertyMap{{"text", u"replaced"}}));
  CLogCapture capture;
  // A combination is looked up by its whole map, value text included: "edit view" does not find
  // the entry stored under "edit", although a change to edit would satisfy both.
  EXPECT_EQ(m_pControl->GetCombinationGlobalStateProperties({{"mode", "edit view"}}, &properties), KIV_E_NOT_FOUND);
  EXPECT_TRUE(Records(capture).empty());
}

// The tree is frame, control, plain panel, child. The plain panel writes nothing but must pass the
// event on. The order shows that a parent applies its properties before its descendants, and that
// the child runs its single set before its combination, which still finds the frame three levels
// up.
TEST_F(PanelGlobalState, OneChangeReachesEveryPanelOfTheTree) {
  const auto pChild = std::make_shared<CRecordingControl>(m_pSystemObject, m_Journal);
  const auto pPlain = MakePanel(m_pSystemObject);
  m_pControl->Add(pPlain);
  pPlain->Add(pChild);
  m_pControl->SetGlobalStateProperties("mode", "edit", {{"text", u"control"}});
  pChild->SetGlobalStateProperties("mode", "edit", {{"visible", u"0"}});
  pChild->SetCombinationGlobalStateProperties({{"mode", "edit"}}, {{"enable", u"0"}});
  ASSERT_EQ(m_pFrame->SetGlobalState("mode", "edit"), S_OK);
  EXPECT_EQ(*m_Journal, (Calls{"SetText(control)", "SetVisible(0)", "SetEnable(0)"}));
}

TEST_F(PanelGlobalState, ACombinationOutsideAWindowFrameIsReportedAndTheEventGoesOn) {
  const auto pLoose = std::make_shared<CRecordingControl>(m_pSystemObject, m_Journal);
  AddRecorder(pLoose, m_Journal, "cb");
  pLoose->SetGlobalStateProperties("mode", "edit", {{"text", u"single"}});
  pLoose->SetCombinationGlobalStateProperties({{"mode", "edit"}}, {{"text", u"combined"}});
  CLogCapture capture;
  // The event is sent to the panel directly, since there is no frame whose SetGlobalState could do
  // it.
  CPanelEvent_GlobalStateChanged event("mode", "edit", pLoose.get());
  ASSERT_EQ(pLoose->NotifyEvent(&event), S_OK);
  // Only the combination needs the frame's values. The single set is applied before that lookup
  // fails, "combined" is left out, and the recorder is still called.
  EXPECT_EQ(*m_Journal, (Calls{"SetText(single)", "cb:11"}));
  const auto records = Records(capture);
  ASSERT_FALSE(records.empty());
  // Only the last record is compared, because calls further down may log their own failure first.
  EXPECT_EQ(records.back(), (SErrorRecord{"KivUIPanel", "CKivUIPanel::OnGlobalStateChange",
                                          "m_pOuter->GetWindowFrame() failed.[0x8000FFFF]"}));
  // A panel without an entry for the changed state does not look for the frame.
  CLogCapture quiet;
  CPanelEvent_GlobalStateChanged other("theme", "dark", pLoose.get());
  ASSERT_EQ(pLoose->NotifyEvent(&other), S_OK);
  EXPECT_TRUE(Records(quiet).empty());
}

// Fails GetDefinedGlobalState, to show that its parent skips it.
class CFailingControl : public CKivUIPanelT<IKivUIPanel> {
 public:
  using CKivUIPanelT::CKivUIPanelT;
  const char* GetClassName() override { return "CFailingControl"; }
  // The value of E_OUTOFMEMORY, 0x8007000E, is the code expected in the parent's log record below.
  HRESULT GetDefinedGlobalState(GlobalStateValuesMap*) override { return E_OUTOFMEMORY; }
};

// Values come from single lists, combinations and children alike. The lists name b three times and
// c twice, while the result holds b twice and c once, so callers must not count on unique values.
TEST_F(PanelGlobalState, DefinedGlobalStatesGatherTheSubtree) {
  m_pControl->SetGlobalStateProperties("mode", "a b", {});
  m_pControl->SetGlobalStateProperties("mode", "b", {});
  m_pControl->SetGlobalStateProperties("zoom", "in", {});
  m_pControl->SetCombinationGlobalStateProperties({{"mode", "b  c"}, {"theme", "dark"}}, {});
  const auto pChild = MakePanel(m_pSystemObject);
  pChild->SetGlobalStateProperties("mode", "c d", {});
  pChild->SetGlobalStateProperties("size", "big", {});
  m_pControl->Add(pChild);
  m_pControl->Add(std::make_shared<CFailingControl>(m_pSystemObject, 0));

  // A name already in the map on entry keeps its values: zoom stays at "kept" and does not gain
  // the control's "in".
  GlobalStateValuesMap out = {{"zoom", {"kept"}}};
  CLogCapture capture;
  ASSERT_EQ(m_pControl->GetDefinedGlobalState(&out), S_OK);
  EXPECT_EQ(out, (GlobalStateValuesMap{{"mode", Values{"a", "b", "b", "c", "d"}},
                                       {"size", Values{"big"}},
                                       {"theme", Values{"dark"}},
                                       {"zoom", Values{"kept"}}}));
  // The failing child costs one log record; the call still returns S_OK with the values of the
  // other panels.
  EXPECT_EQ(Records(capture), (Records_{{"KivUIPanel", "CKivUIPanel::GetDefinedGlobalState",
                                         "(*itItem)->GetDefinedGlobalState() failed.[0x8007000E]"}}));
}

}  // namespace
