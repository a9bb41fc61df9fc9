// Radio buttons: exclusion inside a group across one frame's tree, group
// names without letter case, identity by panel id, other frames untouched,
// and clicks that only ever check.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/IKivUIRadioButton.h"
#include "panel/event/PanelEvents.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

using RadioPtr = std::shared_ptr<IKivUIRadioButton>;

// Puts two sibling panels side by side in one frame, so a group can be spread over separate
// subtrees. The journal records at the frame's panel and therefore shows what gets out of a radio
// button, not what happens inside it.
class RadioButton : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    m_pLeft = CreateControl<IKivUIPanel>(m_pRoot, "CKivUIPanel", "left", {0, 0, 160, 240});
    m_pRight = CreateControl<IKivUIPanel>(m_pRoot, "CKivUIPanel", "right", {160, 0, 320, 240});
    ASSERT_EQ(m_pFrame->Add(m_pLeft), S_OK);
    ASSERT_EQ(m_pFrame->Add(m_pRight), S_OK);
    AddEventRecorder(m_pFramePanel, m_Journal, "frame", {PANEL_EVENT_COMMAND, PANEL_EVENT_RADIO_BUTTON_CHECKED});
    Attach();
  }
  // The group name is set before the button joins its parent, so it enters the frame's tree
  // already in its group. A failed creation is reported and returns null.
  RadioPtr Add(const PanelPtr& pParent, const char* psName, const char* psGroup, int y) {
    auto pRadio = CreateControl<IKivUIRadioButton>(m_pRoot, "CKivUIRadioButton", psName, {0, y, 150, y + 30});
    EXPECT_TRUE(pRadio);
    if (!pRadio) return nullptr;
    EXPECT_EQ(pRadio->SetGroupName(psGroup), S_OK);
    EXPECT_EQ(pParent->Add(pRadio), S_OK);
    return pRadio;
  }
  static UINT State(const RadioPtr& pRadio) {
    // 99 is a value that no test here expects, so a getter that leaves it unwritten is noticed.
    UINT nState = 99;
    EXPECT_EQ(pRadio->GetCheckState(&nState), S_OK);
    return nState;
  }
  // The check mark's Command, as a click on it raises.
  static void Click(const RadioPtr& pRadio) {
    IKivUIPanel::PanelList children;
    pRadio->GetChildItems(&children);
    // A fatal assertion ends this helper but not the calling test, which then goes on to its own
    // state checks.
    ASSERT_FALSE(children.empty());
    // The event starts at the first child, the check mark, and bubbles, so the radio button
    // receives it as the parent.
    CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, children.front().get());
    children.front()->NotifyEvent(&event);
  }

  PanelPtr m_pLeft, m_pRight;
};

TEST_F(RadioButton, ANewRadioButtonIsUncheckedWithItsOwnParts) {
  const auto pRadio = Add(m_pLeft, "a", "g", 0);
  EXPECT_STREQ(pRadio->GetClassName(), "CKivUIRadioButton");
  EXPECT_EQ(State(pRadio), 0u);
  IKivUIPanel::PanelList children;
  pRadio->GetChildItems(&children);
  ASSERT_EQ(children.size(), 2u);
  // The order matters beyond this test: Click takes the first child as the mark.
  EXPECT_EQ(children.front()->GetPanelId(), m_pRoot->RegisterPanelName("radio-button.button.1"));
  EXPECT_EQ(children.back()->GetPanelId(), m_pRoot->RegisterPanelName("radio-button.label.1"));
  const auto pMark = std::dynamic_pointer_cast<IKivUIButton>(children.front());
  EXPECT_EQ(std::u16string(pMark->GetImageName()), u"radio-button.unchecked");
  Click(pRadio);
  EXPECT_EQ(std::u16string(pMark->GetImageName()), u"radio-button.checked");
}

TEST_F(RadioButton, CheckingOneUnchecksTheCheckedMembersOfItsGroup) {
  struct SCase {
    const char* psName;
    const char* psGroupB;  // A is in "Options"
    const char* psNameB;
    bool bSubtree;  // B under the other subtree of the frame
    UINT nAAfter;   // A, checked, after B is clicked
  };
  // In the last row B carries A's panel name and so the same id. The exclusion takes A for the
  // button being checked and skips it, so both end up checked.
  const SCase cases[] = {
      {"same group", "Options", "b", false, 0},      {"other letter case", "oPTIONS", "b", false, 0},
      {"other subtree", "Options", "b", true, 0},    {"other group", "Options2", "b", false, 1},
      {"same panel name", "Options", "a", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psName);
    const auto pA = Add(m_pLeft, "a", "Options", 0);
    const auto pB = Add(c.bSubtree ? m_pRight : m_pLeft, c.psNameB, c.psGroupB, 40);
    // C is never clicked; it shows that an unchecked member stays at 0 while the others change.
    const auto pC = Add(m_pLeft, "c", "Options", 80);
    Click(pA);
    EXPECT_EQ(State(pA), 1u);
    // Drops the entry from A's click, so the journal holds what B's click alone sends to the
    // frame.
    m_Journal->clear();
    Click(pB);
    EXPECT_EQ(State(pB), 1u);
    EXPECT_EQ(State(pA), c.nAAfter);
    EXPECT_EQ(State(pC), 0u);
    EXPECT_EQ(*m_Journal, std::vector<std::string>{"frame:33"});  // the Command stays inside
    // Each button leaves the parent it was added to. The next row reuses the names and the group,
    // and leftovers would take part in its exclusion.
    for (const auto& p : {pA, pB, pC}) (c.bSubtree && p == pB ? m_pRight : m_pLeft)->Remove(p.get());
  }
}

TEST_F(RadioButton, ClicksOnlyEverCheck) {
  const auto pA = Add(m_pLeft, "a", "", 0);
  const auto pB = Add(m_pLeft, "b", "", 40);  // the empty name is a group too
  Click(pA);
  m_Journal->clear();
  // Clicking a checked button neither toggles it nor raises an event.
  Click(pA);
  EXPECT_EQ(State(pA), 1u);
  EXPECT_TRUE(m_Journal->empty());
  Click(pB);
  EXPECT_EQ(State(pA), 0u);
  // A nonzero value other than 1 is stored as given and counts as checked: the click that follows
  // leaves 7 in place instead of writing 1.
  EXPECT_EQ(pA->SetCheckState(7), S_OK);
  Click(pA);
  EXPECT_EQ(State(pA), 7u);
  // Code can clear a button through SetCheckState, which a click cannot do.
  EXPECT_EQ(pB->SetCheckState(0), S_OK);  // leaves the group without a checked member
  EXPECT_EQ(State(pB), 0u);
}

TEST_F(RadioButton, OutsideAFrameOrInAnotherFrameNothingIsUnchecked) {
  const auto pA = Add(m_pLeft, "a", "g", 0);
  Click(pA);
  auto pLoose = CreateControl<IKivUIRadioButton>(m_pRoot, "CKivUIRadioButton", "loose");
  ASSERT_TRUE(pLoose);
  pLoose->SetGroupName("g");
  // Without a frame there is no tree to search for group members, so the checked A is not reached.
  EXPECT_EQ(pLoose->SetCheckState(1), S_OK);
  EXPECT_EQ(State(pLoose), 1u);
  EXPECT_EQ(State(pA), 1u);
  std::shared_ptr<IKivUIWindowFramePanel> pOtherFrame;
  // The second frame comes from the same root object, which shows that sharing a root does not
  // join groups.
  ASSERT_EQ(m_pRoot->CreateWindowFramePanel(&pOtherFrame), S_OK);
  auto pElsewhere = CreateControl<IKivUIRadioButton>(m_pRoot, "CKivUIRadioButton", "elsewhere");
  pElsewhere->SetGroupName("g");
  ASSERT_EQ(pOtherFrame->Add(pElsewhere), S_OK);
  Click(pElsewhere);
  EXPECT_EQ(State(pElsewhere), 1u);
  EXPECT_EQ(State(pA), 1u);
  // A member moved into a group with a checked one stays checked.
  const auto pMoved = Add(m_pLeft, "moved", "h", 40);
  // Checked while still alone in "h". Exclusion runs when a button is checked, not when its group
  // name changes, so "g" then holds two checked members.
  pMoved->SetCheckState(1);
  EXPECT_EQ(pMoved->SetGroupName("g"), S_OK);
  EXPECT_EQ(State(pMoved), 1u);
  EXPECT_EQ(State(pA), 1u);
}

}  // namespace
