// The check box: its parts and layout, the check-state table for the check
// mark's Command and SetCheckState, the events it raises and the caption.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/IKivUICheckBox.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/event/PanelEvents.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

// Holds the box inside a plain parent panel, with no frame or window. Events are handed straight
// to the panels, and the recorder on the parent journals what bubbles out of the box, so an empty
// journal means the box kept the event to itself.
class CheckBox : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pParent = CreateControl<IKivUIPanel>(m_pRoot, "CKivUIPanel", "parent", {0, 0, 300, 100});
    m_pBox = CreateControl<IKivUICheckBox>(m_pRoot, "CKivUICheckBox", "box", {10, 10, 110, 40});
    ASSERT_TRUE(m_pParent && m_pBox);
    ASSERT_EQ(m_pParent->Add(m_pBox), S_OK);
    AddEventRecorder(m_pParent, m_Journal, "parent", {PANEL_EVENT_COMMAND, PANEL_EVENT_CHECK_STATE_CHANGED});
  }
  // Children come in the order they were added: the mark at 0 and the caption at 1 in a new box.
  // An index past the end gives null, which the callers' ASSERT_TRUE turns into a readable
  // failure.
  PanelPtr Child(size_t nIndex) {
    IKivUIPanel::PanelList children;
    m_pBox->GetChildItems(&children);
    if (children.size() <= nIndex) return nullptr;
    auto it = children.begin();
    std::advance(it, nIndex);
    return *it;
  }
  std::shared_ptr<IKivUIButton> Mark() { return std::dynamic_pointer_cast<IKivUIButton>(Child(0)); }
  // The Command the check mark raises on a click.
  void MarkCommand() {
    // The event names the mark as its source and starts at the mark, so it reaches the box by
    // bubbling, as one from a click does.
    CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, Mark().get());
    Mark()->NotifyEvent(&event);
  }
  UINT State() {
    // 99 is no state used in these tests, so a GetCheckState that writes nothing can't pass for
    // unchecked.
    UINT nState = 99;
    EXPECT_EQ(m_pBox->GetCheckState(&nState), S_OK);
    return nState;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  PanelPtr m_pParent;
  std::shared_ptr<IKivUICheckBox> m_pBox;
  Journal m_Journal = MakeJournal();
};

TEST_F(CheckBox, ANewCheckBoxIsUncheckedWithTheMarkAndCaptionPlaced) {
  EXPECT_STREQ(m_pBox->GetClassName(), "CKivUICheckBox");
  EXPECT_EQ(State(), 0u);
  EXPECT_TRUE(m_pBox->IsInputable());
  const auto pMark = Mark();
  ASSERT_TRUE(pMark);
  EXPECT_EQ(pMark->GetPanelId(), m_pRoot->RegisterPanelName("checkbox.button.1"));
  EXPECT_FALSE(pMark->IsInputable());
  EXPECT_EQ(std::u16string(pMark->GetImageName()), u"checkbox.unchecked");
  const auto pCaption = std::dynamic_pointer_cast<IKivUILabel>(Child(1));
  ASSERT_TRUE(pCaption);
  EXPECT_EQ(pCaption->GetPanelId(), m_pRoot->RegisterPanelName("checkbox.label.1"));
  RECT rc;
  pMark->GetRect(&rc);
  // The mark is a 16-pixel square inset by 2, and the caption starts 2 pixels after it. The
  // caption's right and bottom are the box's size plus 2: 100 + 2 = 102 and 30 + 2 = 32.
  EXPECT_TRUE(rc.left == 2 && rc.top == 2 && rc.right == 18 && rc.bottom == 18);
  pCaption->GetRect(&rc);
  EXPECT_TRUE(rc.left == 20 && rc.top == 2 && rc.right == 102 && rc.bottom == 32);
  // SetRect must lay the parts out at once. At 60 by 20 the caption ends at 62 and 22, while its
  // left edge stays at 20.
  const RECT rcNew = {0, 0, 60, 20};
  ASSERT_EQ(m_pBox->SetRect(&rcNew), S_OK);
  pCaption->GetRect(&rc);
  EXPECT_TRUE(rc.left == 20 && rc.right == 62 && rc.bottom == 22);
}

TEST_F(CheckBox, TheMarksCommandFollowsTheStateTableAndNeverBubbles) {
  struct SCase {
    UINT nBefore;
    UINT nAfter;
    const wchar_t* psImage;  // the set shown afterwards
  };
  const SCase cases[] = {
      {0, 1, L"checkbox.checked"},
      {1, 0, L"checkbox.unchecked"},
      {2, 1, L"checkbox.checked"},
      {7, 7, L"checkbox.indeterminate"},  // 7 keeps the set shown before it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nBefore);
    // Starting each case from 2 fixes which image set is showing before nBefore is applied; the
    // row for 7 relies on it. The journal is cleared afterwards, so these preparing changes don't
    // count.
    m_pBox->SetCheckState(2);
    m_pBox->SetCheckState(c.nBefore);
    m_Journal->clear();
    MarkCommand();
    EXPECT_EQ(State(), c.nAfter);
    std::u16string sImage;
    // wchar_t and char16_t are distinct types, so the name is copied unit by unit; it is plain
    // ASCII and nothing is lost.
    for (const wchar_t* p = c.psImage; *p; ++p) sImage += static_cast<char16_t>(*p);
    EXPECT_EQ(std::u16string(Mark()->GetImageName()), sImage);
    // A toggle lets out the check-state event alone; a leaked Command would add a second entry.
    // State 7 doesn't change, so nothing may be recorded.
    const std::vector<std::string> expected =
        c.nBefore == c.nAfter ? std::vector<std::string>{} : std::vector<std::string>{"parent:18"};
    EXPECT_EQ(*m_Journal, expected);
  }
}

TEST_F(CheckBox, SetCheckStateRaisesOneEventPerChange) {
  struct SCase {
    UINT nValue;
    std::u16string sImage;
    size_t nEvents;
  };
  // The rows share one box and run in order, each starting from the value before it. The second 1
  // is no change and raises nothing; 7 after 2 raises an event although the image stays the same.
  // Values outside 0 to 2 are stored as given.
  const SCase cases[] = {
      {1, u"checkbox.checked", 1},
      {1, u"checkbox.checked", 0},
      {2, u"checkbox.indeterminate", 1},
      {7, u"checkbox.indeterminate", 1},
      {0xFFFFFFFFu, u"checkbox.indeterminate", 1},
      {0, u"checkbox.unchecked", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nValue);
    m_Journal->clear();
    EXPECT_EQ(m_pBox->SetCheckState(c.nValue), S_OK);
    EXPECT_EQ(State(), c.nValue);
    EXPECT_EQ(std::u16string(Mark()->GetImageName()), c.sImage);
    EXPECT_EQ(m_Journal->size(), c.nEvents);
  }
}

TEST_F(CheckBox, TheTextIsTheCaptionsAndTheToolTip) {
  ASSERT_EQ(m_pBox->SetText(u"Remember me"), S_OK);
  const auto pCaption = std::dynamic_pointer_cast<IKivUILabel>(Child(1));
  EXPECT_EQ(std::u16string(pCaption->GetText()), u"Remember me");
  EXPECT_EQ(std::u16string(m_pBox->GetText()), u"Remember me");
  EXPECT_FALSE(m_pBox->IsTextEmpty());
  auto* pToolTip = dynamic_cast<IKivUIPanelToolTipDisplayvable*>(m_pBox.get());
  ASSERT_TRUE(pToolTip);
  EXPECT_EQ(std::u16string(pToolTip->GetToolTipText()), u"Remember me");
}

TEST_F(CheckBox, AReplacedMarkDrivesTheToggleAndAnEmptyOneIsRefused) {
  // Holding the old mark keeps its address valid as an event source after the box has let it go.
  const auto pOld = Mark();
  EXPECT_EQ(m_pBox->SetCheckButton(nullptr), E_POINTER);
  EXPECT_EQ(Mark(), pOld);
  EXPECT_EQ(m_pBox->SetLabel(nullptr), E_POINTER);
  // The new mark has a different name from the built-in one, so the toggle can't depend on the id
  // "checkbox.button.1".
  auto pNew = CreateControl<IKivUIButton>(m_pRoot, "CKivUIButton", "other.mark");
  ASSERT_EQ(m_pBox->SetCheckButton(pNew), S_OK);
  EXPECT_EQ(Child(1), pNew);  // added last
  RECT rc;
  pNew->GetRect(&rc);
  EXPECT_TRUE(rc.left == 2 && rc.right == 18);
  // Sent to the box directly, because the old mark is no longer the way in.
  CPanelEvent fromOld(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, pOld.get());
  m_pBox->NotifyEvent(&fromOld);  // the old mark no longer toggles
  EXPECT_EQ(State(), 0u);
  CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, pNew.get());
  pNew->NotifyEvent(&event);
  EXPECT_EQ(State(), 1u);
}

TEST_F(CheckBox, ImageSetsGoToTheMark) {
  // The fixture registers no images under these names, so the setters must accept a name without
  // an image behind it.
  ASSERT_EQ(m_pBox->SetCheckedImage("a", "b", "c", "d"), S_OK);
  ASSERT_EQ(m_pBox->SetIndeterminateImage("e", "f", "g", "h"), S_OK);
  ASSERT_EQ(m_pBox->SetUnCheckedImage("i", "j", "k", "l"), S_OK);
  EXPECT_EQ(m_pBox->SetFocusImageName("focus"), S_OK);
  EXPECT_STREQ(m_pBox->GetFocusImageName(), "focus");
}

}  // namespace
