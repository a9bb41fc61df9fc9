/*
 * Checks the frame's named string states: how they are stored, when a change is announced and
 * which calls are refused. Each test sets values through m_pFrame, and recorders attached to
 * panels turn the resulting events into lines in the shared journal, which the test then compares.
 * No messages are pumped, so the lines must already be there when SetGlobalState or SetWindow
 * returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;

class FrameGlobalStates : public FrameServicesTest {
 protected:
  // Records "<name>:<state>=<value>" for every GlobalStateChanged reaching pPanel.
  void Watch(const PanelPtr& pPanel, const std::string& sName) {
    // The null journal keeps the recorder from writing lines of its own; only the handler below
    // writes.
    AddRecorder(pPanel, nullptr, sName)->m_OnEvent = [this, sName](CPanelEvent* pEvent) {
      // Other events, such as those of a detach, reach the recorder too and would fail the cast
      // below.
      if (pEvent->m_nId != PANEL_EVENT_GLOBAL_STATE_CHANGED) return;
      auto* pChanged = dynamic_cast<CPanelEvent_GlobalStateChanged*>(pEvent);
      ASSERT_NE(pChanged, nullptr);
      EXPECT_EQ(pChanged->m_pSource, static_cast<IKivUIPanel*>(m_pFrame.get()));
      m_Journal->push_back(sName + ":" + pChanged->m_sStateName.GetString() + "=" + pChanged->m_sState.GetString());
    };
  }
};

TEST_F(FrameGlobalStates, AChangeIsStoredAndSentDownTheWholeTree) {
  const auto pParent = AddPanel("parent", {0, 0, 100, 100});
  const auto pChild = AddPanel("child", {0, 0, 10, 10}, pParent);
  Watch(pParent, "parent");
  Watch(pChild, "child");
  // A name never set reads as null, unlike one set to the empty value, which reads as "".
  EXPECT_EQ(m_pFrame->GetGlobalState("mode"), nullptr);
  ASSERT_EQ(m_pFrame->SetGlobalState("mode", "edit"), S_OK);
  EXPECT_STREQ(m_pFrame->GetGlobalState("mode"), "edit");
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"parent:mode=edit", "child:mode=edit"}));
}

// Only a changed value is sent: the same value again, and a new name with
// the empty value, raise nothing; values compare case-sensitively.
TEST_F(FrameGlobalStates, OnlyAChangedValueIsSent) {
  // The steps share one frame, so each is judged against the value the earlier ones left: "Edit"
  // is sent because "edit" is stored.
  Watch(AddPanel("p", {0, 0, 10, 10}), "p");
  const struct {
    const char* psName;
    const char* psValue;
    bool bSent;
  } steps[] = {{"mode", "edit", true},
               {"mode", "edit", false},
               {"mode", "Edit", true},
               {"theme", "", false},
               {"theme", "dark", true}};
  for (const auto& step : steps) {
    m_Journal->clear();
    ASSERT_EQ(m_pFrame->SetGlobalState(step.psName, step.psValue), S_OK);
    EXPECT_EQ(m_Journal->size(), step.bSent ? 1u : 0u) << step.psName << "=" << step.psValue;
    EXPECT_STREQ(m_pFrame->GetGlobalState(step.psName), step.psValue);
  }
}

// Without a window a value is only stored; the next attach sends every
// value in name order.
TEST_F(FrameGlobalStates, ValuesSetWithoutAWindowAreSentOnAttach) {
  Watch(AddPanel("p", {0, 0, 10, 10}), "p");
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  ASSERT_EQ(m_pFrame->SetGlobalState("zoom", "2"), S_OK);
  ASSERT_EQ(m_pFrame->SetGlobalState("alpha", "on"), S_OK);
  EXPECT_TRUE(m_Journal->empty());
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  // zoom was set first, so this order can't come from the order of the calls.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"p:alpha=on", "p:zoom=2"}));
}

// A receiver may set another global state while one is sent.
TEST_F(FrameGlobalStates, AReceiverMaySetAnotherStateWhileOneIsSent) {
  const auto pPanel = AddPanel("p", {0, 0, 10, 10});
  Watch(pPanel, "p");
  // Added after Watch's recorder, so mode is journaled before follow. The nested event calls this
  // handler again, but follow then already holds "mode", nothing is sent and the recursion ends.
  AddRecorder(pPanel, nullptr, "chain")->m_OnEvent = [this](CPanelEvent* pEvent) {
    if (pEvent->m_nId == PANEL_EVENT_GLOBAL_STATE_CHANGED) m_pFrame->SetGlobalState("follow", "mode");
  };
  ASSERT_EQ(m_pFrame->SetGlobalState("mode", "view"), S_OK);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"p:mode=view", "p:follow=mode"}));
  // Its own value handed back is a value like any other.
  ASSERT_EQ(m_pFrame->SetGlobalState("mode", m_pFrame->GetGlobalState("mode")), S_OK);
  EXPECT_STREQ(m_pFrame->GetGlobalState("mode"), "view");
}

TEST_F(FrameGlobalStates, NullArgumentsAreRefused) {
  CLogCapture capture;
  EXPECT_EQ(m_pFrame->SetGlobalState(nullptr, "x"), E_POINTER);
  EXPECT_EQ(m_pFrame->SetGlobalState("x", nullptr), E_POINTER);
  EXPECT_EQ(m_pFrame->GetGlobalState(nullptr), nullptr);
  // The refused call above stored nothing under "x".
  EXPECT_EQ(m_pFrame->GetGlobalState("x"), nullptr);
  const auto records = Records(capture);
  // Four calls but two records: the reads return null without logging.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].sMessage, "pcStateName is null.");
  EXPECT_EQ(records[1].sMessage, "pcState is null.");
}

}  // namespace
