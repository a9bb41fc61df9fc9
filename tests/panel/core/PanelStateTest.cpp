/*
 * Checks named states: a name is given a property set, and SetState applies that set before the
 * state event goes out. Control and recorder write into one journal, where "cb:10" is that event,
 * so the tests can read the order of setters and events directly. The later tests nest SetState
 * through the "state" property, in circles and in a long chain, and release a panel from within
 * its own callback.
 */
#include <gtest/gtest.h>

#include "panel/core/KivUIPanel.h"
#include "tests/panel/support/StateFakes.h"

namespace {
using namespace kiv::test;
using Records_ = std::vector<SErrorRecord>;
using Calls = std::vector<std::string>;

// A recording control with a recorder on it; both write one journal.
class PanelState : public ::testing::Test {
 protected:
  void SetUp() override { m_Journal->clear(); }

  // The control needs the system object and the journal, and the recorder needs the control, so
  // the order of these members matters.
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  Journal m_Journal = MakeJournal();
  std::shared_ptr<CRecordingControl> m_pControl = std::make_shared<CRecordingControl>(m_pSystemObject, m_Journal);
  std::shared_ptr<CRecordingCallback> m_pRecorder = AddRecorder(m_pControl, m_Journal, "cb");
};

TEST_F(PanelState, AStateAppliesItsSetBeforeAnyoneSeesTheEvent) {
  // The set applies in byte order of its keys, hence the font before the text.
  ASSERT_EQ(m_pControl->SetStateProperties("hot", {{"text", u"warm"}, {"font-name", u"bold"}}), S_OK);
  ASSERT_EQ(m_pControl->SetState("hot"), S_OK);
  EXPECT_STREQ(m_pControl->GetState(), "hot");
  EXPECT_EQ(*m_Journal, (Calls{"SetState(hot)", "SetFontName(bold)", "SetText(warm)", "cb:10"}));
  EXPECT_EQ(m_pRecorder->m_Sources.back(), m_pControl.get());  // the control, never its inner panel

  // The current name again: no event and nothing applied; another case is another state.
  m_Journal->clear();
  ASSERT_EQ(m_pControl->SetState("hot"), S_OK);
  EXPECT_EQ(*m_Journal, (Calls{"SetState(hot)"}));
  CLogCapture capture;
  // A state without a property set is still entered: the call succeeds, the event goes out, and
  // only a record tells of the missing set.
  ASSERT_EQ(m_pControl->SetState("HOT"), S_OK);
  EXPECT_EQ(*m_Journal, (Calls{"SetState(hot)", "SetState(HOT)", "cb:10"}));
  EXPECT_EQ(Records(capture),
            (Records_{{"KivUIPanel", "CKivUIPanel::GetStateProperties", "\"HOT\" state is not found."}}));
}

TEST_F(PanelState, DefinedStatesAndTheirSets) {
  m_pControl->SetStateProperties("b", {{"text", u"1"}});
  m_pControl->SetStateProperties("a", {{"text", u"2"}});
  m_pControl->SetStateProperties("b", {{"text", u"3"}});  // replaces
  // The entry already there shows that names are appended to the vector; they arrive sorted, not
  // in the order they were defined.
  std::vector<CStringA> states = {"kept"};
  ASSERT_EQ(m_pControl->GetDefinedState(&states), S_OK);
  EXPECT_EQ(states, (std::vector<CStringA>{"kept", "a", "b"}));
  PropertyMap properties;
  ASSERT_EQ(m_pControl->GetStateProperties("b", &properties), S_OK);
  EXPECT_EQ(properties, (PropertyMap{{"text", u"3"}}));
}

TEST_F(PanelState, NullNamesAreRefused) {
  PropertyMap properties;
  struct Case {
    const char* psFunction;
    std::function<HRESULT()> call;
  } cases[] = {
      {"SetState", [&] { return m_pControl->SetState(nullptr); }},
      {"GetStateProperties", [&] { return m_pControl->GetStateProperties(nullptr, &properties); }},
      {"SetStateProperties", [&] { return m_pControl->SetStateProperties(nullptr, properties); }},
      {"GetGlobalStateProperties", [&] { return m_pControl->GetGlobalStateProperties("mode", nullptr, &properties); }},
      {"SetGlobalStateProperties", [&] { return m_pControl->SetGlobalStateProperties("mode", nullptr, properties); }},
  };
  for (const auto& c : cases) {
    CLogCapture capture;
    EXPECT_EQ(c.call(), E_POINTER) << c.psFunction;
    EXPECT_EQ(Records(capture),
              (Records_{{"KivUIPanel", std::string("CKivUIPanel::") + c.psFunction, "pcState is null."}}));
  }
  EXPECT_STREQ(m_pControl->GetState(), "");
}

// Sets that set each other's state, directly or through a chain, stop at the
// first state that is already being applied; the panel stays usable.
TEST_F(PanelState, StatesThatSetEachOtherDoNotRecurse) {
  // In the second case a sets b, b sets c, and c is refused when it sets a. The events of c and b
  // come first; then the rest of a's set runs ("after") and a's own event follows. The name ends
  // as "c", the last state entered.
  struct Case {
    std::vector<std::pair<const char*, PropertyMap>> states;
    const char* psFinal;
    Calls calls;
  } cases[] = {
      {{{"a", {{"state", u"b"}}}, {"b", {{"state", u"a"}}}},
       "b",
       {"SetState(a)", "SetState(b)", "SetState(a)", "cb:10", "cb:10"}},
      {{{"a", {{"state", u"b"}, {"text", u"after"}}}, {"b", {{"state", u"c"}}}, {"c", {{"state", u"a"}}}},
       "c",
       {"SetState(a)", "SetState(b)", "SetState(c)", "SetState(a)", "cb:10", "cb:10", "SetText(after)", "cb:10"}},
  };
  for (const auto& c : cases) {
    // A new control for each case, since sets defined for the case before would remain.
    const auto pControl = std::make_shared<CRecordingControl>(m_pSystemObject, m_Journal);
    AddRecorder(pControl, m_Journal, "cb");
    for (const auto& [psState, set] : c.states) pControl->SetStateProperties(psState, set);
    m_Journal->clear();
    CLogCapture capture;
    ASSERT_EQ(pControl->SetState("a"), S_OK);
    EXPECT_STREQ(pControl->GetState(), c.psFinal);
    EXPECT_EQ(*m_Journal, c.calls);
    const auto records = Records(capture);
    ASSERT_FALSE(records.empty());
    // The inner SetState records first, then the SetProperties that called it.
    EXPECT_EQ(records.front(),
              (SErrorRecord{"KivUIPanel", "CKivUIPanel::SetState", "\"a\" state is already being applied."}));
    EXPECT_EQ(records[1],
              (SErrorRecord{"KivUIPanel", "CKivUIPanel::SetProperties", "pTarget->SetState() failed.[0x8004F004]"}));
    // Usable afterwards: the first state applies again once its delivery is over.
    m_Journal->clear();
    pControl->SetStateProperties("plain", {{"text", u"p"}});
    ASSERT_EQ(pControl->SetState("plain"), S_OK);
    EXPECT_EQ(*m_Journal, (Calls{"SetState(plain)", "SetText(p)", "cb:10"}));
  }
}

// A long chain of distinct states, as a definition may hold, ends before
// the nesting could exhaust the stack.
TEST_F(PanelState, ALongChainOfStatesStopsAtAFixedDepth) {
  const auto pPanel = MakePanel(m_pSystemObject);
  // Each state sets the next one, s0 to s1 and so on. The states s0 to s31 make 32 nested levels,
  // and the one after them, s32, is refused.
  for (int i = 0; i < 5000; ++i) {
    const CStringW sNext(("s" + std::to_string(i + 1)).c_str());
    pPanel->SetStateProperties(("s" + std::to_string(i)).c_str(), {{"state", sNext}});
  }
  CLogCapture capture;
  ASSERT_EQ(pPanel->SetState("s0"), S_OK);
  EXPECT_STREQ(pPanel->GetState(), "s31");
  const auto records = Records(capture);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front(),
            (SErrorRecord{"KivUIPanel", "CKivUIPanel::SetState", "\"s32\" state is nested too deeply."}));
}

TEST_F(PanelState, AStateOfAPlainPanelWhoseCallbackReleasesItStaysSafe) {
  auto pParent = MakePanel(m_pSystemObject);
  auto pPanel = MakePanel(m_pSystemObject);
  pParent->Add(pPanel);
  auto* pRaw = pPanel.get();
  pPanel->SetStateProperties("gone", {{"text", u"still here"}});
  const auto pCallback = AddRecorder(pPanel, m_Journal, "cb");
  pCallback->m_OnEvent = [&](CPanelEvent*) { pParent->Remove(pRaw); };
  // Has to come after the recorder is attached; from here on only the parent owns the panel.
  pPanel.reset();
  // The callback removes the panel while SetState is still running on it, so the call must keep
  // the panel alive until it is done. pRaw is not to be used afterwards.
  ASSERT_EQ(pRaw->SetState("gone"), S_OK);  // the parent held the last reference
  EXPECT_EQ(*m_Journal, (Calls{"cb:10"}));
}

}  // namespace
