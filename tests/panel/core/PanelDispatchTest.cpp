/*
 * Checks in which order NotifyEvent takes an event to callbacks, parents and children, where it
 * stops, and what happens when a callback fails or changes the tree on the way. Recorders and test
 * controls write lines such as "a1:64", a name and the decimal event id, into one shared journal,
 * so comparing the journal checks order and reach at once. Route 0 stays at the target, route 1
 * climbs to the root, and route 2 goes down depth first. Building a tree can itself write lines,
 * so the journal is cleared before the event under test is sent.
 */
#include <gtest/gtest.h>

#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

// root: a (a1, a2), b (b1); every panel with a recorder named after it.
class PanelDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto* p : {&m_pA, &m_pB, &m_pA1, &m_pA2, &m_pB1}) *p = MakePanel(m_pSystemObject);
    m_pRoot->Add(m_pA);
    m_pRoot->Add(m_pB);
    m_pA->Add(m_pA1);
    m_pA->Add(m_pA2);
    m_pB->Add(m_pB1);
    // The order has to match s_Names in Recorder(), which finds a recorder by its index in this
    // vector.
    m_Recorders = {AddRecorder(m_pRoot, m_Journal, "root"), AddRecorder(m_pA, m_Journal, "a"),
                   AddRecorder(m_pB, m_Journal, "b"),       AddRecorder(m_pA1, m_Journal, "a1"),
                   AddRecorder(m_pA2, m_Journal, "a2"),     AddRecorder(m_pB1, m_Journal, "b1")};
    m_Journal->clear();
  }

  CRecordingCallback& Recorder(const std::string& sName) {
    static const char* s_Names[] = {"root", "a", "b", "a1", "a2", "b1"};
    for (size_t i = 0; i < std::size(s_Names); ++i)
      if (sName == s_Names[i]) return *m_Recorders[i];
    // An unknown name ends the test with an exception instead of picking a wrong recorder.
    throw std::logic_error(sName);
  }

  // Members are initialised in the order they are declared, so the system object and the journal
  // must stay above m_pRoot, which is built from both.
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  Journal m_Journal = MakeJournal();
  PanelPtr m_pRoot = MakeControl(m_pSystemObject, m_Journal, "rootcontrol");
  PanelPtr m_pA, m_pB, m_pA1, m_pA2, m_pB1;
  std::vector<std::shared_ptr<CRecordingCallback>> m_Recorders;
};

TEST_F(PanelDispatch, RoutesAndTheHandledFlag) {
  constexpr int kEvent = 0x40;
  // The root takes two lines in a journal because it is a test control: one is written by its own
  // NotifyEvent, the next by the recorder registered on it.
  struct Case {
    const char* psTarget;
    int nRoute;
    const char* psHandler;  // the recorder that marks the event handled, or null
    std::vector<std::string> journal;
  } cases[] = {
      {"a1", 0, nullptr, {"a1:64"}},
      {"a1", 7, nullptr, {"a1:64"}},  // an unknown route delivers like route 0
      {"a1", 1, nullptr, {"a1:64", "a:64", "rootcontrol.NotifyEvent:64", "root:64"}},
      {"a1", 1, "a", {"a1:64", "a:64"}},
      {"root", 2, nullptr, {"rootcontrol.NotifyEvent:64", "root:64", "a:64", "a1:64", "a2:64", "b:64", "b1:64"}},
      // Route 2 ends at the first child that leaves the event handled, with its later siblings.
      {"root", 2, "a1", {"rootcontrol.NotifyEvent:64", "root:64", "a:64", "a1:64"}},
      {"root", 2, "root", {"rootcontrol.NotifyEvent:64", "root:64"}},
  };
  const std::map<std::string, PanelPtr> panels = {{"root", m_pRoot}, {"a", m_pA}, {"a1", m_pA1}};
  for (const auto& c : cases) {
    m_Journal->clear();
    // The recorders are shared by all cases, so the mark left by the previous case is taken back
    // first; -1 matches no event sent here.
    for (const auto& r : m_Recorders) r->m_nHandleId = -1;
    if (c.psHandler) Recorder(c.psHandler).m_nHandleId = kEvent;
    CPanelEvent event(kEvent, c.nRoute, panels.at(c.psTarget).get());
    EXPECT_EQ(panels.at(c.psTarget)->NotifyEvent(&event), S_OK);
    EXPECT_EQ(*m_Journal, c.journal) << c.psTarget << " route " << c.nRoute;
    EXPECT_EQ(event.m_bHandled, c.psHandler != nullptr);
  }
}

TEST_F(PanelDispatch, AHandledEventStillReachesTheFirstCallbackOnly) {
  // A second callback on the same panel, to show that a handled event does not get past the first
  // one.
  AddRecorder(m_pA, m_Journal, "a.second");
  CPanelEvent event(0x41, 2, m_pA.get());
  event.m_bHandled = true;
  ASSERT_EQ(m_pA->NotifyEvent(&event), S_OK);
  // 0x41 is 65. Neither the second callback nor the children a1 and a2 appear, although route 2
  // would go down to them.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"a:65"}));
  // Without callbacks it goes nowhere.
  const auto pBare = MakePanel(m_pSystemObject);
  const auto pChild = MakePanel(m_pSystemObject);
  pBare->Add(pChild);
  AddRecorder(pChild, m_Journal, "bare.child");
  m_Journal->clear();
  // The event is still marked handled from above; with no callback on the panel, its child is not
  // reached either.
  ASSERT_EQ(pBare->NotifyEvent(&event), S_OK);
  EXPECT_TRUE(m_Journal->empty());
}

TEST_F(PanelDispatch, FailingCallbacksAndChildrenAreOnlyWarnings) {
  CLogCapture capture;
  Recorder("a").m_hrResult = E_FAIL;
  const auto pFailingChild = MakeControl(m_pSystemObject, m_Journal, "failing");
  pFailingChild->m_hrNotify = E_OUTOFMEMORY;
  // Placed before a1, so that the lines of a1 and a2 prove the walk went on after the failure.
  m_pA->Insert(pFailingChild, m_pA1.get());
  m_Journal->clear();
  CPanelEvent event(0x42, 2, m_pA.get());
  EXPECT_EQ(m_pA->NotifyEvent(&event), S_OK);
  // The failing callback of a does not keep the event from the children. The failing child has one
  // line because no recorder is registered on it.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"a:66", "failing.NotifyEvent:66", "a1:66", "a2:66"}));
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanel", "CKivUIPanel::NotifyEvent", "(*it)->OnUIEvent() failed.[0x80004005]"},
                {"KivUIPanel", "CKivUIPanel::NotifyEvent", "(*it)->NotifyEvent() failed.[0x8007000E]"}}));
}

TEST_F(PanelDispatch, AStateEventOfTheWrongClassFailsBeforeAnyCallback) {
  for (int nId : {PANEL_EVENT_STATE_CHANGED, PANEL_EVENT_GLOBAL_STATE_CHANGED}) {
    CLogCapture capture;
    // A plain CPanelEvent that carries the id of a state event but is not of the class the panel
    // expects for that id.
    CPanelEvent event(nId, 0, m_pA.get());
    EXPECT_EQ(m_pA->NotifyEvent(&event), E_UNEXPECTED);
    EXPECT_TRUE(m_Journal->empty());
    EXPECT_EQ(Records(capture),
              (std::vector<SErrorRecord>{{"KivUIPanel", "CKivUIPanel::NotifyEvent", "pChangeState is null."}}));
  }
  // Of the right class the event is delivered, whatever the state handler answers.
  CPanelEvent_GlobalStateChanged global("mode", "edit", m_pA.get());
  EXPECT_EQ(m_pA->NotifyEvent(&global), S_OK);
  // The global state event is given no route here, yet it goes down from a to both of its
  // children.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"a:11", "a1:11", "a2:11"}));
}

TEST_F(PanelDispatch, RegisteringAgainMovesTheCallbackToTheEnd) {
  const auto pPanel = MakePanel(m_pSystemObject);
  const auto pFirst = AddRecorder(pPanel, m_Journal, "first");
  AddRecorder(pPanel, m_Journal, "second");
  // The callback is not entered twice: it gives up its first place and is called once, after
  // "second".
  ASSERT_EQ(pPanel->RegisterEventCallback(pFirst), S_OK);
  CPanelEvent event(0x43, 0, pPanel.get());
  pPanel->NotifyEvent(&event);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"second:67", "first:67"}));
  const auto pStranger = std::make_shared<CRecordingCallback>(m_Journal, "stranger");
  // Unregistering an unknown callback or null succeeds and changes nothing; registering null is
  // refused below.
  EXPECT_EQ(pPanel->UnregisterEventCallback(pStranger.get()), S_OK);
  EXPECT_EQ(pPanel->UnregisterEventCallback(nullptr), S_OK);
  ASSERT_EQ(pPanel->UnregisterEventCallback(pFirst.get()), S_OK);
  m_Journal->clear();
  pPanel->NotifyEvent(&event);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"second:67"}));
  CLogCapture capture;
  EXPECT_EQ(pPanel->RegisterEventCallback(nullptr), E_POINTER);
  EXPECT_EQ(Records(capture).at(0).sMessage, "pCallback is null.");
}

TEST_F(PanelDispatch, CallbacksMayChangeTheCallbacksAndTheTreeWhileAnEventIsDelivered) {
  const auto pPanel = MakePanel(m_pSystemObject);
  std::weak_ptr<CRecordingCallback> pWeakSelf;
  {
    const auto pSelfRemoving = AddRecorder(pPanel, m_Journal, "self");
    pWeakSelf = pSelfRemoving;
    auto pLate = std::make_shared<CRecordingCallback>(m_Journal, "late");
    // The callback captures itself as a raw pointer, because a shared_ptr held in its own
    // m_OnEvent would keep it alive and pWeakSelf could not expire.
    pSelfRemoving->m_OnEvent = [pPanel, pLate, raw = pSelfRemoving.get()](CPanelEvent*) {
      pPanel->UnregisterEventCallback(raw);  // drops the panel's last reference to it
      pPanel->RegisterEventCallback(pLate);
    };
  }
  std::weak_ptr<IKivUIPanel> pWeakFirst, pWeakSecond;
  {
    const auto pFirst = MakePanel(m_pSystemObject);
    const auto pSecond = MakePanel(m_pSystemObject);
    pPanel->Add(pFirst);
    pPanel->Add(pSecond);
    pWeakFirst = pFirst;
    pWeakSecond = pSecond;
    // The first child takes itself and its sibling out of the tree while the event goes down.
    AddRecorder(pFirst, m_Journal, "first")->m_OnEvent = [pPanel, raw1 = pFirst.get(),
                                                          raw2 = pSecond.get()](CPanelEvent*) {
      // The sibling goes first, before the walk has reached it, yet "second" must still get this
      // event.
      pPanel->Remove(raw2);
      pPanel->Remove(raw1);
    };
    AddRecorder(pSecond, m_Journal, "second");
  }
  m_Journal->clear();
  CPanelEvent event(0x44, 2, pPanel.get());
  ASSERT_EQ(pPanel->NotifyEvent(&event), S_OK);
  // This delivery went over the callbacks and children as they were when each loop began.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"self:68", "first:68", "second:68"}));
  // Once the delivery is over nothing holds the removed children any more, so they must be gone.
  EXPECT_TRUE(pWeakFirst.expired());
  EXPECT_TRUE(pWeakSecond.expired());
  m_Journal->clear();
  ASSERT_EQ(pPanel->NotifyEvent(&event), S_OK);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"late:68"}));
  EXPECT_TRUE(pWeakSelf.expired());
}

TEST(PanelDispatchNested, EventsRaisedInsideACallbackAreDeliveredFirst) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto journal = MakeJournal();
  const auto pPanel = MakePanel(pSystemObject);
  const auto pRecorder = AddRecorder(pPanel, journal, "panel");
  pRecorder->m_OnEvent = [&](CPanelEvent* pEvent) {
    // The recorder also gets the inner event; without this check it would raise another one each
    // time and recurse without end.
    if (pEvent->m_nId != 0x50) return;
    CPanelEvent inner(0x51, 0, pPanel.get());
    pPanel->NotifyEvent(&inner);
  };
  AddRecorder(pPanel, journal, "after");
  journal->clear();
  CPanelEvent outer(0x50, 0, pPanel.get());
  ASSERT_EQ(pPanel->NotifyEvent(&outer), S_OK);
  // The outer event 80 reaches "panel", which sends 81 to both callbacks before it returns; then
  // "after" gets 80.
  EXPECT_EQ(*journal, (std::vector<std::string>{"panel:80", "panel:81", "after:81", "after:80"}));
}

}  // namespace
