/*
 * Checks how panels are linked into a tree. A parent keeps an ordered list that owns its children,
 * and a child knows its parent; the tests go through adding, inserting, moving, removing and
 * reparenting, and read back both sides with ChildrenOf and ParentOf. Refused calls must leave
 * both sides as they were. The rest covers the walks over the tree: up to a window frame, and down
 * to a panel with a given name.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

IKivUIPanel::PanelList ChildrenOf(const PanelPtr& pPanel) {
  IKivUIPanel::PanelList children;
  pPanel->GetChildItems(&children);
  return children;
}

PanelPtr ParentOf(const PanelPtr& pPanel) {
  PanelPtr pParent;
  pPanel->GetParent(&pParent);
  return pParent;
}

// The four panels start unlinked; each test builds the tree it needs. The system object comes
// first because the panels are made from it.
class PanelTree : public ::testing::Test {
 protected:
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  PanelPtr m_pRoot = MakePanel(m_pSystemObject, "root", {0, 0, 100, 100});
  PanelPtr m_pA = MakePanel(m_pSystemObject, "a");
  PanelPtr m_pB = MakePanel(m_pSystemObject, "b");
  PanelPtr m_pC = MakePanel(m_pSystemObject, "c");
};

TEST_F(PanelTree, AddingTwiceLeavesOneEntryAtTheEnd) {
  ASSERT_EQ(m_pRoot->Add(m_pA), S_OK);
  ASSERT_EQ(m_pRoot->Add(m_pB), S_OK);
  ASSERT_EQ(m_pRoot->Add(m_pA), S_OK);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pB, m_pA}));
  EXPECT_EQ(ParentOf(m_pA), m_pRoot);
}

TEST_F(PanelTree, AddingToAnotherParentMovesThePanel) {
  m_pRoot->Add(m_pA);
  m_pRoot->Add(m_pC);
  // No Remove is needed beforehand: adding c to b takes it out of the root's list.
  ASSERT_EQ(m_pB->Add(m_pC), S_OK);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pA}));
  EXPECT_EQ(ChildrenOf(m_pB), (IKivUIPanel::PanelList{m_pC}));
  EXPECT_EQ(ParentOf(m_pC), m_pB);
}

// The list runs [a], [b, a], [b, c, a]. Putting b before a then gives [c, b, a], and asking for a
// before c leaves that order alone.
TEST_F(PanelTree, InsertPlacesBeforeThePositionOrAtTheFront) {
  m_pRoot->Add(m_pA);
  ASSERT_EQ(m_pRoot->Insert(m_pB, nullptr), S_OK);
  ASSERT_EQ(m_pRoot->Insert(m_pC, m_pA.get()), S_OK);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pB, m_pC, m_pA}));
  EXPECT_EQ(ParentOf(m_pC), m_pRoot);
  // A child inserted before a later position moves there; before an earlier one it stays.
  ASSERT_EQ(m_pRoot->Insert(m_pB, m_pA.get()), S_OK);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pC, m_pB, m_pA}));
  ASSERT_EQ(m_pRoot->Insert(m_pA, m_pC.get()), S_OK);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pC, m_pB, m_pA}));
}

// A child added or inserted again loses its earlier entry wherever that
// lies, nearer the new one or the other end.
TEST_F(PanelTree, AddingOrInsertingAgainTakesOutTheEarlierEntry) {
  std::vector<PanelPtr> children;
  for (int i = 0; i < 6; ++i) {
    children.push_back(MakePanel(m_pSystemObject));
    m_pRoot->Add(children.back());
  }
  // Indexes name the panels in order of creation, not their present place in the list.
  const auto Order = [&](std::initializer_list<int> indexes) {
    IKivUIPanel::PanelList order;
    for (const int i : indexes) order.push_back(children[static_cast<size_t>(i)]);
    return order;
  };
  // The rows build on one another. The results are those of putting in the new entry and then
  // dropping the first of the two from the front. Inserting 3 at the front of 0 2 3 5 4 1 gives 3
  // 0 2 3 5 4 1, and without the first 3 the old order is back. Inserting 0 before 1 gives 0 2 3 5
  // 4 0 1, which becomes 2 3 5 4 0 1.
  struct Case {
    bool bInsert;
    int nChild, nPos;  // nPos: the child Insert goes before, -1 for the front
    std::initializer_list<int> expected;
  } cases[] = {
      {false, 4, -1, {0, 1, 2, 3, 5, 4}},  // next to the new entry at the back
      {false, 1, -1, {0, 2, 3, 5, 4, 1}},
      {true, 3, -1, {0, 2, 3, 5, 4, 1}},  // the new entry at the front is the first: it goes
      {true, 0, 1, {2, 3, 5, 4, 0, 1}},   // before a later position: moves there
      {true, 1, 0, {2, 3, 5, 4, 0, 1}},   // before an earlier one, near the back: stays
  };
  for (const auto& c : cases) {
    const auto& pChild = children[static_cast<size_t>(c.nChild)];
    if (c.bInsert)
      ASSERT_EQ(m_pRoot->Insert(pChild, c.nPos < 0 ? nullptr : children[static_cast<size_t>(c.nPos)].get()), S_OK);
    else
      ASSERT_EQ(m_pRoot->Add(pChild), S_OK);
    EXPECT_EQ(ChildrenOf(m_pRoot), Order(c.expected)) << c.nChild;
    EXPECT_EQ(ParentOf(pChild), m_pRoot);
  }
}

TEST_F(PanelTree, InsertBeforeAStrangerInsertsNothing) {
  CLogCapture capture;
  m_pRoot->Add(m_pA);
  // The position has to be settled before the panel is linked, as b must end up without a parent.
  EXPECT_EQ(m_pRoot->Insert(m_pB, m_pC.get()), KIV_E_NOT_FOUND);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pA}));
  EXPECT_EQ(ParentOf(m_pB), nullptr);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{{"KivUIPanel", "CKivUIPanel::Insert", "pPanelPos is not found."}}));
}

// The two refused calls leave one record each, in the order of the calls; the successful one
// leaves none. A removed panel reports KIV_E_NOT_FOUND when asked for its parent.
TEST_F(PanelTree, RemoveTakesOutAChildAndRefusesStrangers) {
  CLogCapture capture;
  m_pRoot->Add(m_pA);
  m_pRoot->Add(m_pB);
  EXPECT_EQ(m_pRoot->Remove(m_pC.get()), KIV_E_NOT_FOUND);
  EXPECT_EQ(m_pRoot->Remove(nullptr), E_POINTER);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pA, m_pB}));
  ASSERT_EQ(m_pRoot->Remove(m_pA.get()), S_OK);
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pB}));
  PanelPtr pParent;
  EXPECT_EQ(m_pA->GetParent(&pParent), KIV_E_NOT_FOUND);
  EXPECT_EQ(pParent, nullptr);
  EXPECT_EQ(Records(capture), (std::vector<SErrorRecord>{{"KivUIPanel", "CKivUIPanel::Remove", "pPanel is not found."},
                                                         {"KivUIPanel", "CKivUIPanel::Remove", "rpPanel is null."}}));
}

TEST_F(PanelTree, AddAndInsertRefuseThePanelAndItsAncestors) {
  m_pRoot->Add(m_pA);
  m_pA->Add(m_pB);
  const auto pControl = MakeControl(m_pSystemObject);
  m_pB->Add(pControl);
  // The tree is root > a > b > control. Linking an ancestor below its descendant would close a
  // circle of owning pointers. A plain panel given itself gets E_POINTER, while a control given
  // itself gets E_INVALIDARG, as ancestors do.
  struct Case {
    PanelPtr pTarget;
    PanelPtr pPanel;
    HRESULT hr;
    const char* psMessage;
  } cases[] = {
      {m_pRoot, m_pRoot, E_POINTER, "pPanel is this."},
      {m_pA, m_pRoot, E_INVALIDARG, "pPanel is this panel or one of its ancestors."},
      {m_pB, m_pRoot, E_INVALIDARG, "pPanel is this panel or one of its ancestors."},
      {pControl, pControl, E_INVALIDARG, "pPanel is this panel or one of its ancestors."},
      {pControl, m_pA, E_INVALIDARG, "pPanel is this panel or one of its ancestors."},
      {m_pA, nullptr, E_POINTER, "pPanel is null."},
  };
  for (const auto& c : cases) {
    for (bool bInsert : {false, true}) {
      CLogCapture capture;
      EXPECT_EQ(bInsert ? c.pTarget->Insert(c.pPanel, nullptr) : c.pTarget->Add(c.pPanel), c.hr) << c.psMessage;
      const auto records = Records(capture);
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].sMessage, c.psMessage);
    }
  }
  EXPECT_EQ(ChildrenOf(m_pRoot), (IKivUIPanel::PanelList{m_pA}));
  EXPECT_EQ(ChildrenOf(m_pA), (IKivUIPanel::PanelList{m_pB}));
  EXPECT_EQ(ChildrenOf(m_pB), (IKivUIPanel::PanelList{pControl}));
  EXPECT_TRUE(ChildrenOf(pControl).empty());
  EXPECT_EQ(ParentOf(m_pRoot), nullptr);
}

TEST_F(PanelTree, SetParentRefusesADescendantAndDetachesWithAnEmptyPointer) {
  m_pRoot->Add(m_pA);
  m_pA->Add(m_pB);
  EXPECT_EQ(m_pRoot->SetParent(m_pB), E_INVALIDARG);
  EXPECT_EQ(m_pA->SetParent(m_pA), E_INVALIDARG);
  EXPECT_EQ(ParentOf(m_pRoot), nullptr);
  EXPECT_EQ(ParentOf(m_pA), m_pRoot);
  // Detaching forgets the parent but leaves the parent's list alone.
  ASSERT_EQ(m_pB->SetParent(nullptr), S_OK);
  EXPECT_EQ(ParentOf(m_pB), nullptr);
  EXPECT_EQ(ChildrenOf(m_pA), (IKivUIPanel::PanelList{m_pB}));
}

TEST_F(PanelTree, RemoveAndSetParentKeepThePanelAliveForTheCall) {
  m_pRoot->Add(m_pA);
  std::weak_ptr<IKivUIPanel> pWeakA = m_pA;
  IKivUIPanel* pRawA = m_pA.get();
  m_pA.reset();  // the root's list holds the only reference
  // Only a raw pointer is passed and the list owns the panel, so Remove has to hold it until its
  // own work is done; the expired weak pointer shows that it is let go afterwards.
  ASSERT_EQ(m_pRoot->Remove(pRawA), S_OK);
  EXPECT_TRUE(pWeakA.expired());

  m_pRoot->Add(m_pB);
  std::weak_ptr<IKivUIPanel> pWeakB = m_pB;
  IKivUIPanel* pRawB = m_pB.get();
  m_pB.reset();
  // The former parent's Remove drops the last reference while SetParent runs.
  ASSERT_EQ(pRawB->SetParent(m_pC), S_OK);
  // SetParent does not enter the panel into c's list, so no owner is left once the root has
  // dropped it.
  EXPECT_TRUE(pWeakB.expired());
  EXPECT_TRUE(ChildrenOf(m_pRoot).empty());
}

TEST_F(PanelTree, ChildrenOfAControlHaveTheControlAsParent) {
  const auto pControl = MakeControl(m_pSystemObject);
  ASSERT_EQ(pControl->Add(m_pA), S_OK);
  // The child must see the control, although the inner panel holds the list.
  EXPECT_EQ(ParentOf(m_pA), pControl);
  EXPECT_EQ(ChildrenOf(pControl), (IKivUIPanel::PanelList{m_pA}));
  // Moving the child away takes it out of the control's (inner panel's) list.
  ASSERT_EQ(m_pRoot->Add(m_pA), S_OK);
  EXPECT_TRUE(ChildrenOf(pControl).empty());
}

TEST_F(PanelTree, GetWindowFrameFailsOutsideAFrameWithARecordPerLevel) {
  m_pRoot->Add(m_pA);
  m_pA->Add(m_pB);
  CLogCapture capture;
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  // The search goes up from b through a to the root, which has no parent and records first; a and
  // b then each add their own record.
  EXPECT_EQ(m_pB->GetWindowFrame(&pFrame), E_UNEXPECTED);
  EXPECT_EQ(pFrame, nullptr);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanel", "CKivUIPanel::GetWindowFrame", "Window frame was not found."},
                {"KivUIPanel", "CKivUIPanel::GetWindowFrame", "pParent->GetWindowFrame() failed.[0x8000FFFF]"},
                {"KivUIPanel", "CKivUIPanel::GetWindowFrame", "pParent->GetWindowFrame() failed.[0x8000FFFF]"}}));
}

TEST_F(PanelTree, FindUIPanelSearchesTheDescendantsDepthFirst) {
  // root: a (b, unnamed), c; the name "a" also on a grandchild of c.
  m_pRoot->Add(m_pA);
  m_pA->Add(m_pB);
  const auto pUnnamed = MakePanel(m_pSystemObject);
  m_pA->Add(pUnnamed);
  m_pRoot->Add(m_pC);
  // Shares its name with a panel that lies earlier in the tree, so the start of the search decides
  // which of the two is found.
  const auto pSecondA = MakePanel(m_pSystemObject, "a");
  m_pC->Add(pSecondA);
  CLogCapture capture;
  struct Case {
    PanelPtr pFrom;
    const char* psName;
    HRESULT hr;
    PanelPtr pFound;
  } cases[] = {
      {m_pRoot, "b", S_OK, m_pB},
      {m_pRoot, "a", S_OK, m_pA},
      {m_pC, "a", S_OK, pSecondA},
      {m_pRoot, "root", KIV_E_NOT_FOUND, nullptr},  // never the panel itself
      {m_pRoot, nullptr, S_OK, pUnnamed},           // id 0: the first unnamed descendant
      {m_pA, "c", KIV_E_NOT_FOUND, nullptr},
  };
  for (const auto& c : cases) {
    PanelPtr pFound;
    EXPECT_EQ(c.pFrom->FindUIPanel(c.psName, &pFound), c.hr) << (c.psName ? c.psName : "(null)");
    EXPECT_EQ(pFound, c.pFound) << (c.psName ? c.psName : "(null)");
  }
  PanelPtr pFound;
  EXPECT_EQ(m_pRoot->FindUIPanel(m_pSystemObject->RegisterPanelName("b"), &pFound), S_OK);
  EXPECT_EQ(pFound, m_pB);
  // Not finding a name is an ordinary answer and leaves no record.
  EXPECT_TRUE(Records(capture).empty());
}

TEST_F(PanelTree, FindUIPanelRegistersANameNeverSeenBefore) {
  PanelPtr pFound;
  EXPECT_EQ(m_pRoot->FindUIPanel("newcomer", &pFound), KIV_E_NOT_FOUND);
  const int nId = m_pSystemObject->RegisterPanelName("newcomer");
  EXPECT_STREQ(m_pSystemObject->GetPanelName(nId), "newcomer");
  // "c" is the last name the fixture registers, so a name seen for the first time gets the id
  // after it.
  EXPECT_EQ(nId, m_pSystemObject->RegisterPanelName("c") + 1);
}

TEST_F(PanelTree, GetChildItemsReplacesTheList) {
  m_pRoot->Add(m_pA);
  // Filled beforehand with panels that are not children of the root, to show that old entries are
  // dropped.
  IKivUIPanel::PanelList children{m_pB, m_pC};
  ASSERT_EQ(m_pRoot->GetChildItems(&children), S_OK);
  EXPECT_EQ(children, (IKivUIPanel::PanelList{m_pA}));
}

}  // namespace
