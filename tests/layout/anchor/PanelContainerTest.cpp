// The anchor container: the anchor rules and their priorities, the minimum
// growth, hit tests, searches and children that change the list mid-pass.
#include <gtest/gtest.h>

#include "diagnostics/KivErrorCodes.h"
#include "layout/KivLayoutTypes.h"
#include "layout/anchor/KivLayoutPanelContainer.h"
#include "tests/layout/support/LayoutFakes.h"

namespace kiv::test {
namespace {

constexpr DWORD L = ANCHOR_TYPE_LEFT, R = ANCHOR_TYPE_RIGHT, T = ANCHOR_TYPE_TOP, B = ANCHOR_TYPE_BOTTOM,
                VC = ANCHOR_TYPE_VCENTER, HC = ANCHOR_TYPE_HCENTER;

// The rectangle is set before any child is added, because later passes measure from the container
// and child rectangles as they were at Add.
std::shared_ptr<CKivLayoutPanelContainer> MakeContainer(RECT rc) {
  auto pContainer = std::make_shared<CKivLayoutPanelContainer>();
  pContainer->SetRect(&rc);
  return pContainer;
}

// One row of the table: the two rectangles in force when the child is added, its anchors, then the
// container's new rectangle and where the child must land.
struct SAnchorCase {
  RECT rcContainerAtAdd, rcChildAtAdd;
  DWORD dwAnchors;
  RECT rcContainerNow, rcExpected;
};

// Checks each axis on its own: one edge anchor moves the child with that edge, both stretch it, a
// centre anchor centres it in the container, and an axis without an anchor keeps its old
// coordinates even when the container moves.
TEST(PanelContainerTest, AnchorsFollowTheEdgesByTheirRules) {
  const RECT k0 = {0, 0, 400, 300};
  // In the second row the child's right edge is 400 - 110 = 290 from the container's, so at width
  // 600 it lands at 600 - 290 = 310, while its left stays at 10. In the third the centred child of
  // width 100 starts at (600 - 100) / 2 = 250. In the last the container shrinks by 100 both ways
  // and the child goes to negative coordinates, unclamped.
  const SAnchorCase cases[] = {
      {k0, {10, 250, 110, 290}, L | B, {0, 0, 600, 500}, {10, 450, 110, 490}},
      {k0, {10, 250, 110, 290}, L | R | B, {0, 0, 600, 500}, {10, 450, 310, 490}},
      {k0, {10, 250, 110, 290}, HC, {0, 0, 600, 500}, {250, 250, 350, 290}},
      {k0, {10, 10, 60, 60}, L, {50, 20, 450, 320}, {60, 10, 110, 60}},
      {k0, {10, 10, 60, 60}, L | T, {50, 20, 450, 320}, {60, 30, 110, 80}},
      {k0, {10, 10, 60, 60}, T, {50, 20, 450, 320}, {10, 30, 60, 80}},
      {k0, {10, 10, 60, 60}, 0, {50, 20, 450, 320}, {10, 10, 60, 60}},      // no bit: where it was added
      {k0, {10, 10, 60, 60}, HC | L, {0, 0, 200, 300}, {75, 10, 125, 60}},  // HCenter beats Left
      {k0, {10, 10, 60, 60}, VC | T, {0, 20, 400, 320}, {10, 30, 60, 80}},  // Top beats VCenter
      {k0, {10, 10, 60, 60}, VC, {0, 0, 400, 100}, {10, 25, 60, 75}},
      {k0, {0, 0, 151, 10}, HC, {0, 0, 100, 10}, {-25, 0, 126, 10}},  // -51 / 2 truncates to -25
      {k0, {0, 0, 10, 10}, R | B, {0, 0, 300, 200}, {-100, -100, -90, -90}},
  };
  for (const auto& c : cases) {
    auto pContainer = MakeContainer(c.rcContainerAtAdd);
    auto pChild = MakeItem(c.rcChildAtAdd);
    ASSERT_EQ(pContainer->Add(pChild, c.dwAnchors), S_OK);
    EXPECT_EQ(pContainer->SetRect(&c.rcContainerNow), S_OK);
    EXPECT_EQ(RectOf(pChild), c.rcExpected) << "anchors " << c.dwAnchors;
    // Passes start from the recorded rectangles: moved from elsewhere, the child comes back.
    const RECT rcElsewhere = {1, 1, 2, 2}, rcAgain = {c.rcContainerNow.left, c.rcContainerNow.top,
                                                      c.rcContainerNow.right + 1, c.rcContainerNow.bottom};
    pChild->SetRect(&rcElsewhere);
    // One pixel wider than the target, so that the next call brings a changed rectangle. Setting
    // the current rectangle again would lay out nothing and leave the child at rcElsewhere.
    pContainer->SetRect(&rcAgain);
    pContainer->SetRect(&c.rcContainerNow);
    EXPECT_EQ(RectOf(pChild), c.rcExpected);
  }
}

TEST(PanelContainerTest, AnUnchangedRectangleLaysOutNothing) {
  auto pContainer = MakeContainer({0, 0, 100, 100});
  auto pChild = MakeHookedItem({0, 0, 10, 10});
  pContainer->Add(pChild, L);
  // Counting starts here, so that calls made while the child was added do not matter.
  pChild->m_nSetRect = 0;
  const RECT rc = {0, 0, 100, 100};
  EXPECT_EQ(pContainer->SetRect(&rc), S_FALSE);
  EXPECT_EQ(pChild->m_nSetRect, 0);
}

TEST(PanelContainerTest, HiddenChildrenAreLaidOutButNeverHit) {
  auto pContainer = MakeContainer({0, 0, 100, 100});
  auto pChild = MakeItem({10, 10, 20, 20});
  pContainer->Add(pChild, L | R);
  pChild->SetVisible(false);
  const RECT rc = {0, 0, 200, 100};
  pContainer->SetRect(&rc);
  // The right edge was 100 - 20 = 80 from the container's, and 200 - 80 = 120 shows that the pass
  // reached the hidden child.
  EXPECT_EQ(RectOf(pChild), (RECT{10, 10, 120, 20}));
  const POINT pt = {15, 15};
  BOOL bHit = FALSE;
  std::shared_ptr<IKivLayoutPanel> pHit;
  // The point lies inside the child's rectangle, yet the answer must be the container, since the
  // child is hidden.
  pContainer->HitTest(&pt, &bHit, &pHit);
  EXPECT_TRUE(bHit);
  EXPECT_EQ(pHit, pContainer);
}

TEST(PanelContainerTest, ChildrenGrowToTheirMinimumAndAreCutByTheirMaximum) {
  auto pContainer = MakeContainer({0, 0, 100, 100});
  auto pSmall = MakeItem({10, 10, 90, 90}, {70, 70});
  auto pLarge = MakeItem({10, 10, 20, 20}, {0, 0}, {40, 40});
  pContainer->Add(pSmall, L | R | T | B);
  pContainer->Add(pLarge, L | R | T | B);
  const RECT rcSmaller = {0, 0, 50, 50}, rcLarger = {0, 0, 200, 200};
  pContainer->SetRect(&rcSmaller);
  // The anchors alone would give 10 to 40, a width of 30; the minimum of 70 wins, and the growth
  // goes right and down from the kept top left corner.
  EXPECT_EQ(RectOf(pSmall), (RECT{10, 10, 80, 80}));
  pContainer->SetRect(&rcLarger);
  // Its right edge was 80 from the container's, so the anchors ask for 10 to 120; the maximum of
  // 40 cuts that to 10 to 50.
  EXPECT_EQ(RectOf(pLarge), (RECT{10, 10, 50, 50}));
}

TEST(PanelContainerTest, TheMinimumIsTheLargestChildMinimumAndClampsTheContainer) {
  auto pContainer = MakeContainer({0, 0, 10, 10});
  pContainer->Add(MakeItem({0, 0, 1, 1}, {200, 10}), 0);
  auto pHidden = MakeItem({0, 0, 1, 1}, {50, 80});
  pContainer->Add(pHidden, 0);
  pHidden->SetVisible(false);  // hidden children count as well
  SIZE szMin = {}, szMax = {};
  EXPECT_EQ(pContainer->GetMinMaxSize(&szMin, &szMax), S_OK);
  // Width and height are taken separately: 200 comes from the first child, 80 from the hidden one.
  EXPECT_EQ(szMin, (SIZE{200, 80}));
  const RECT rc = {0, 0, 20, 20};
  pContainer->SetRect(&rc);
  // The container asked for 20 by 20 takes its children's minimum instead, from the same top left
  // corner.
  EXPECT_EQ(RectOf(pContainer), (RECT{0, 0, 200, 80}));
}

TEST(PanelContainerTest, HitTestReportsTheLastVisibleChildOrTheContainer) {
  auto pContainer = MakeContainer({0, 0, 100, 100});
  auto pFirst = MakeItem({0, 0, 50, 50});
  auto pSecond = MakeItem({25, 25, 75, 75});
  pContainer->Add(pFirst, 0);
  pContainer->Add(pSecond, 0);
  // The point 30,30 lies in both children and goes to the one added last. The point 90,90 lies in
  // neither, so the container answers for itself; 150,10 is outside it and gives no panel at all.
  struct {
    POINT pt;
    BOOL bHit;
    IKivLayoutPanel* pExpected;
  } cases[] = {{{10, 10}, TRUE, pFirst.get()},
               {{30, 30}, TRUE, pSecond.get()},
               {{90, 90}, TRUE, pContainer.get()},
               {{150, 10}, FALSE, nullptr}};
  for (const auto& c : cases) {
    BOOL bHit = FALSE;
    std::shared_ptr<IKivLayoutPanel> pHit;
    EXPECT_EQ(pContainer->HitTest(&c.pt, &bHit, &pHit), S_OK);
    EXPECT_EQ(bHit, c.bHit);
    EXPECT_EQ(pHit.get(), c.pExpected);
  }
}

TEST(PanelContainerTest, AddRemoveAndSearchAnswerAsTheyShould) {
  auto pContainer = MakeContainer({0, 0, 100, 100});
  auto pChild = MakeItem({0, 0, 10, 10});
  EXPECT_EQ(pContainer->Add(nullptr, 0), E_POINTER);
  pContainer->Add(pChild, 0);
  pContainer->Add(pChild, L);  // the same child twice: two records
  std::shared_ptr<IKivLayoutPanel> pParent;
  pChild->GetParent(&pParent);
  EXPECT_EQ(pParent, pContainer);
  // The container is not among its own children, so removing it finds nothing.
  EXPECT_EQ(pContainer->Remove(pContainer.get()), KIV_E_NOT_FOUND);
  EXPECT_EQ(pContainer->Remove(pChild.get()), S_OK);
  IKivLayoutPanel::LayoutPanelList children;
  pContainer->GetChildItems(&children);
  // Remove took one of the two records of the same child, not both.
  EXPECT_EQ(children.size(), 1u);
  std::shared_ptr<IKivLayoutPanel> pFound;
  EXPECT_EQ(pContainer->FindLayoutPanel(nullptr, &pFound), S_OK);  // the first item for no object
  EXPECT_EQ(pFound, pChild);
  int nKey = 0;
  // The address of a local variable stands for an object that no child carries.
  EXPECT_EQ(pContainer->FindLayoutPanel(&nKey, &pFound), KIV_E_NOT_FOUND);
}

TEST(PanelContainerTest, AChildThatChangesTheListDuringAPassBreaksNothing) {
  auto pContainer = MakeContainer({0, 0, 100, 100});
  auto pFirst = MakeHookedItem({0, 0, 10, 10});
  auto pSecond = MakeItem({20, 0, 30, 10});
  pContainer->Add(pFirst, R);
  pContainer->Add(pSecond, R);
  // Hooked up only after both children are added, so that it runs in the pass below. It removes
  // the child that would come next, drops the test's own reference to it, and adds a new one while
  // the container is still going through its children.
  pFirst->m_OnSetRect = [&] {
    pContainer->Remove(pSecond.get());
    pSecond.reset();
    pContainer->Add(MakeItem({0, 0, 5, 5}), R);
  };
  const RECT rc = {0, 0, 110, 100};
  EXPECT_EQ(pContainer->SetRect(&rc), S_OK);
  // The right edge was 90 from the container's, so at width 110 the child ends at 20 and keeps its
  // width of 10.
  EXPECT_EQ(RectOf(pFirst), (RECT{10, 0, 20, 10}));
}

TEST(PanelContainerTest, AWrapperIsTheOuterOfItsContainer) {
  struct CWrapper : CKivLayoutPanel {
    CWrapper() : CKivLayoutPanel(nullptr, nullptr) {}
  };
  // Declared before the container, and so destroyed after it: the container is given only a raw
  // pointer to its outer.
  auto pWrapper = std::make_shared<CWrapper>();
  auto pContainer = std::make_shared<CKivLayoutPanelContainer>(pWrapper.get());
  const RECT rc = {0, 0, 100, 100};
  pContainer->SetRect(&rc);
  auto pChild = MakeItem({0, 0, 10, 10});
  pContainer->Add(pChild, 0);
  std::shared_ptr<IKivLayoutPanel> pParent, pHit;
  pChild->GetParent(&pParent);
  // Both the child's parent and the panel hit at an empty spot must be the wrapper, though Add and
  // HitTest were called on the inner container.
  EXPECT_EQ(pParent, pWrapper);
  const POINT pt = {50, 50};
  BOOL bHit = FALSE;
  pContainer->HitTest(&pt, &bHit, &pHit);
  EXPECT_EQ(pHit, pWrapper);
}

}  // namespace
}  // namespace kiv::test
