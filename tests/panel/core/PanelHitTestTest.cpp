/*
 * Checks which panel a point hits and which surface type is reported. A panel tests the point
 * against its own area, offers it to its children from the topmost down, and answers for itself
 * when none of them takes it. The tests build small trees under a 100 x 50 root and ask through
 * HitAt, which seeds both out-parameters so that a value left unwritten can be told from an
 * answer. A miss gives type 0 and leaves the panel parameter alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "bitmap/KivBlendInfo.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using namespace Kiv::UX::UI::Bitmap;

struct SHit {
  int nSurfaceType;
  PanelPtr pPanel;
};

SHit HitAt(const PanelPtr& pPanel, POINT pt, const PanelPtr& pUntouched = nullptr) {
  // -1 is none of the surface types expected here, so a hit test that forgets to write the type is
  // noticed.
  SHit hit{-1, pUntouched};
  EXPECT_EQ(pPanel->HitTest(&pt, &hit.nSurfaceType, &hit.pPanel), S_OK);
  return hit;
}

void SetBlend(const PanelPtr& pPanel, BlendOperation eOperation, BYTE nAlpha) {
  const BlendInfo blend = {eOperation, nAlpha, 0};
  ASSERT_EQ(pPanel->SetBlendInfo(&blend), S_OK);
}

// A control whose hit test first runs m_OnHitTest once, then answers as a plain panel.
class CHitHook : public CKivUIPanelT<IKivUIPanel> {
 public:
  using CKivUIPanelT::CKivUIPanelT;
  const char* GetClassName() override { return "CHitHook"; }
  HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, PanelPtr* ppPanel) override {
    // The exchange empties m_OnHitTest before the call, so a later hit test does not run it again.
    // The function now lives in a temporary until the call ends, even if it removes this panel
    // from the tree.
    if (m_OnHitTest) std::exchange(m_OnHitTest, nullptr)();
    return CKivUIPanelT::HitTest(pPoint, pnSurfaceType, ppPanel);
  }
  std::function<void()> m_OnHitTest;
};

class PanelHitTest : public ::testing::Test {
 protected:
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  PanelPtr m_pRoot = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 50});
  PanelPtr m_pSentinel = MakePanel(m_pSystemObject);  // what a miss leaves in the out-parameter
};

// The area is half open: for a 100 x 50 panel (99, 49) is the last point inside, while x = 100 and
// y = 50 are already outside.
TEST_F(PanelHitTest, TheRightAndBottomEdgesAreOutside) {
  struct Case {
    POINT pt;
    int nSurfaceType;
  } cases[] = {{{0, 0}, 1}, {{99, 49}, 1}, {{100, 0}, 0}, {{0, 50}, 0}, {{-1, 0}, 0}, {{0, -1}, 0}};
  for (const auto& c : cases) {
    const auto hit = HitAt(m_pRoot, c.pt, m_pSentinel);
    EXPECT_EQ(hit.nSurfaceType, c.nSurfaceType) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(hit.pPanel, c.nSurfaceType ? m_pRoot : m_pSentinel);
  }
}

// Alpha 0 hides a panel only under the two alpha blend operations; copy and add ignore it, and
// alpha 1 is enough to be hit. The child fills the root, so a hit reports the child, and a miss
// leaves the sentinel rather than falling back to the root.
TEST_F(PanelHitTest, AFullyTransparentAlphaBlendHidesTheWholeSubtree) {
  const auto pChild = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 50});
  m_pRoot->Add(pChild);
  struct Case {
    BlendOperation eOperation;
    BYTE nAlpha;
    bool bHit;
  } cases[] = {
      {BLENDOP_ALPHABLEND_NORMAL, 0, false},
      {BLENDOP_ALPHABLEND_LAYER, 0, false},
      {BLENDOP_ALPHABLEND_NORMAL, 1, true},
      {BLENDOP_COPY, 0, true},
      {BLENDOP_ADD, 0, true},
  };
  for (const auto& c : cases) {
    SetBlend(m_pRoot, c.eOperation, c.nAlpha);
    const auto hit = HitAt(m_pRoot, {10, 10}, m_pSentinel);
    // The int conversion prints the alpha as a number; a BYTE would be streamed as a character.
    EXPECT_EQ(hit.nSurfaceType, c.bHit ? 1 : 0) << c.eOperation << "/" << int{c.nAlpha};
    EXPECT_EQ(hit.pPanel, c.bHit ? pChild : m_pSentinel);
  }
}

// Type 0 alone does not mean a miss: here the panel parameter is written as well. The child covers
// the point and would be reported if it were asked.
TEST_F(PanelHitTest, SurfaceTypeNoneReportsThePanelWithoutAskingTheChildren) {
  const auto pChild = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 50});
  m_pRoot->Add(pChild);
  ASSERT_EQ(m_pRoot->SetSurfaceType(0), S_OK);
  const auto hit = HitAt(m_pRoot, {10, 10});
  EXPECT_EQ(hit.nSurfaceType, 0);
  EXPECT_EQ(hit.pPanel, m_pRoot);
}

// The child added last is asked first. (50, 20) lies in both pLower and pUpper and goes to pUpper.
// (80, 45) is below pUpper and right of pLower, and the two panels covering everything are hidden
// or of type 0, so the root answers itself.
TEST_F(PanelHitTest, TheTopmostVisibleChildWinsWithThePointInItsCoordinates) {
  const auto pLower = MakePanel(m_pSystemObject, nullptr, {0, 0, 60, 50});
  const auto pUpper = MakePanel(m_pSystemObject, nullptr, {40, 10, 100, 40});
  const auto pHidden = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 50});
  const auto pTitle = MakePanel(m_pSystemObject, nullptr, {5, 5, 10, 10});  // (45..50, 15..20) in the root
  pTitle->SetSurfaceType(11);
  pUpper->Add(pTitle);
  m_pRoot->Add(pLower);
  m_pRoot->Add(pUpper);
  m_pRoot->Add(pHidden);
  pHidden->SetVisible(false);
  const auto pSeeThrough = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 50});  // type 0 children let the mouse pass
  pSeeThrough->SetSurfaceType(0);
  m_pRoot->Add(pSeeThrough);
  struct Case {
    POINT pt;
    int nSurfaceType;
    PanelPtr pPanel;
  } cases[] = {
      {{50, 20}, 1, pUpper}, {{45, 15}, 11, pTitle}, {{49, 19}, 11, pTitle},
      {{50, 20}, 1, pUpper}, {{20, 20}, 1, pLower},  {{80, 45}, 1, m_pRoot},
  };
  for (const auto& c : cases) {
    const auto hit = HitAt(m_pRoot, c.pt);
    EXPECT_EQ(hit.nSurfaceType, c.nSurfaceType) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(hit.pPanel, c.pPanel) << c.pt.x << "," << c.pt.y;
  }
}

// The topmost child, asked first, takes itself and the child below it out
// and adds a newcomer on top: this hit test still asks the children that
// were there when it began, the next one those there now.
TEST_F(PanelHitTest, ChildrenChangedByAChildsHitTestAreAskedAsTheyWere) {
  const auto pLower = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 50});
  const auto pNewcomer = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 50});
  m_pRoot->Add(pLower);
  // Weak and raw pointers keep nothing alive, so the test can see when the panels are really
  // released.
  std::weak_ptr<IKivUIPanel> pWeakMiddle, pWeakTop;
  IKivUIPanel* pRawMiddle = nullptr;
  {
    // This block ends the local references; after it the tree alone owns pMiddle and pTop.
    const auto pMiddle = MakePanel(m_pSystemObject, nullptr, {0, 0, 50, 50});
    const auto pTop = std::make_shared<CHitHook>(m_pSystemObject, 0);
    const RECT rcTop = {50, 0, 100, 50};
    pTop->SetRect(&rcTop);
    m_pRoot->Add(pMiddle);
    m_pRoot->Add(pTop);
    // Raw pointers are captured on purpose: a shared one to pTop, stored in pTop itself, would
    // keep it alive and spoil the check on its release.
    pTop->m_OnHitTest = [this, pNewcomer, pRawMiddle = pMiddle.get(), pRawTop = pTop.get()] {
      m_pRoot->Remove(pRawMiddle);
      m_pRoot->Remove(pRawTop);  // drops the last reference but the walk's
      m_pRoot->Add(pNewcomer);
    };
    pWeakMiddle = pMiddle;
    pWeakTop = pTop;
    pRawMiddle = pMiddle.get();
  }
  {
    // (20, 20) misses pTop, which starts at x = 50, but asking it runs the hook. pMiddle is
    // reported although it has just been removed, and only hit keeps it alive now, so the raw
    // pointer is still valid for the comparison.
    const auto hit = HitAt(m_pRoot, {20, 20});
    EXPECT_EQ(hit.pPanel.get(), pRawMiddle);
    EXPECT_TRUE(pWeakTop.expired());
  }
  EXPECT_TRUE(pWeakMiddle.expired());
  EXPECT_EQ(HitAt(m_pRoot, {20, 20}).pPanel, pNewcomer);
}

TEST_F(PanelHitTest, AControlIsReportedInsteadOfItsInnerPanel) {
  const auto pControl = MakeControl(m_pSystemObject, nullptr, "control", {10, 10, 20, 20});
  m_pRoot->Add(pControl);
  // (15, 15) in the root is (5, 5) in the control, so both calls test the same spot, once through
  // the parent and once directly.
  EXPECT_EQ(HitAt(m_pRoot, {15, 15}).pPanel, pControl);
  EXPECT_EQ(HitAt(pControl, {5, 5}).pPanel, pControl);
}

}  // namespace
