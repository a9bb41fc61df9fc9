/*
 * Draws small panel trees into a black image and checks two things: which panels took part, from
 * the journal, and what came out, from single pixels. A draw recorder writes "name.Draw" when it
 * is asked to draw and "name.DrawPanel" when its content is drawn afresh, so a Draw line alone
 * means that its own image was still good. Root panels here are plain panels and leave no lines. A
 * panel with an offscreen image first brings the pending area of that image up to date, children
 * included, and then blends the image into the target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "bitmap/KivBlendInfo.h"
#include "tests/panel/support/PanelDrawSupport.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_LAYER;
using Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL;
using Kiv::UX::UI::Bitmap::BLENDOP_COPY;

// Colours are 0xAARRGGBB.
constexpr DWORD kBlack = 0xFF000000u;
constexpr DWORD kSource = 0xFF326496u;  // blue 150, green 100, red 50

// A draw recorder whose DrawPanel first runs m_OnDrawPanel once.
class CHookedRecorder : public CDrawRecorder {
 public:
  using CDrawRecorder::CDrawRecorder;
  // The hook is emptied before it runs, so it cannot run a second time. It may take this recorder
  // out of the tree; the base call after it then still needs the object, which whoever is walking
  // the children must keep alive.
  HRESULT DrawPanel(IKivImageStream* pTarget) override {
    if (m_OnDrawPanel) std::exchange(m_OnDrawPanel, nullptr)();
    return CDrawRecorder::DrawPanel(pTarget);
  }
  std::function<void()> m_OnDrawPanel;
};

class PanelDraw : public ::testing::Test {
 protected:
  PanelPtr Panel(RECT rc, DWORD nColor) {
    auto pPanel = MakePanel(m_pSystemObject, nullptr, rc);
    pPanel->SetBackgroundColor(&nColor);
    return pPanel;
  }
  std::shared_ptr<CDrawRecorder> Recorder(const char* psName, RECT rc, DWORD nColor) {
    auto pRecorder = MakeDrawRecorder(m_pSystemObject, m_Journal, psName, rc);
    pRecorder->SetBackgroundColor(&nColor);
    return pRecorder;
  }
  // Hands out a reference of its own, so a caller that stores the result as a shared pointer also
  // keeps the image alive.
  static ImagePtr OffscreenImage(const PanelPtr& pPanel) {
    ImagePtr pImage;
    pPanel->GetOffscreenImage(&pImage);
    return pImage;
  }
  // Reading also empties the journal, so that a check sees just the lines written since the last
  // one.
  std::vector<std::string> TakeJournal() {
    auto lines = *m_Journal;
    m_Journal->clear();
    return lines;
  }

  // The declaration order matters: the target image below is created from this system object.
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  Journal m_Journal = MakeJournal();
  ImagePtr m_pTarget = MakeImage(m_pSystemObject, 100, 100, kBlack);
};

TEST_F(PanelDraw, ARepaintRedrawsOnlyThePendingArea) {
  const auto pRoot = Panel({0, 0, 100, 100}, 0xFF102030u);
  const auto pTouched = Recorder("touched", {0, 0, 20, 20}, 0xFF0000FFu);
  const auto pApart = Recorder("apart", {50, 50, 70, 70}, 0xFF00FF00u);
  const auto pOverlapped = Recorder("overlapped", {0, 0, 100, 100}, 0xFFFF0000u);
  pOverlapped->SetOverlapped(true);
  pRoot->Add(pTouched);
  pRoot->Add(pApart);
  pRoot->Add(pOverlapped);
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"touched.Draw", "touched.DrawPanel", "apart.Draw", "apart.DrawPanel"}));
  // A colour no panel here paints. Placed in the root's image at (90, 5), outside the area
  // invalidated next, it survives if the repaint stays inside that area.
  constexpr DWORD kSentinel = 0x12345678u;
  const auto pImage = OffscreenImage(pRoot);
  SetPixelAt(pImage.get(), 90, 5, kSentinel);

  // Invalidating the child is enough to make this area pending in the root, which draws the child
  // into its image.
  const RECT rc = {0, 0, 5, 5};
  ASSERT_EQ(pTouched->InvalidateRect(&rc), S_OK);
  ASSERT_EQ(pOverlapped->Invalidate(), S_OK);  // an overlapped child is never its parent's to draw
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"touched.Draw", "touched.DrawPanel"}));
  EXPECT_EQ(OffscreenImage(pRoot), pImage);
  EXPECT_EQ(PixelAt(pImage.get(), 90, 5), kSentinel);
  // The whole image is blended into the target and not just the repainted part, so the sentinel
  // arrives there too.
  EXPECT_EQ(PixelAt(m_pTarget.get(), 90, 5), kSentinel);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 2, 2), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 60, 60), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 30, 30), 0xFF102030u);

  // Nothing pending: the image is blended as it is, no child is drawn.
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  EXPECT_TRUE(TakeJournal().empty());
}

// root > hollow (not drawable, offscreen) > inner at (0, 0), far at (50, 50).
TEST_F(PanelDraw, APanelThatIsNotDrawableDrawsItsChildrenWhereverTheTargetIsDrawn) {
  const auto pRoot = Panel({0, 0, 100, 100}, 0xFF102030u);
  // White, which no pixel check expects, so that it would show if the panel's own content were
  // drawn.
  const auto pHollow = Panel({10, 10, 90, 90}, 0xFFFFFFFFu);
  pHollow->SetDrawable(false);
  // Child positions are relative to the hollow panel at (10, 10): inner covers 10 to 30 in the
  // root and far covers 60 to 80, which is why (15, 15) and (65, 65) are read below.
  const auto pInner = Recorder("inner", {0, 0, 20, 20}, 0xFF0000FFu);
  const auto pFar = Recorder("far", {50, 50, 70, 70}, 0xFF00FF00u);
  pRoot->Add(pHollow);
  pHollow->Add(pInner);
  pHollow->Add(pFar);
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 5, 5), 0xFF102030u);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 15, 15), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 40, 40), 0xFF102030u);  // its own content is never drawn
  TakeJournal();

  // The root repaints over the hollow panel, which has nothing pending itself.
  const DWORD nNewColor = 0xFF808080u;
  ASSERT_EQ(pRoot->SetBackgroundColor(&nNewColor), S_OK);
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  // There are no DrawPanel lines: both children still have valid images and are just blended again
  // over the new colour.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"inner.Draw", "far.Draw"}));
  EXPECT_EQ(PixelAt(m_pTarget.get(), 5, 5), nNewColor);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 15, 15), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(m_pTarget.get(), 65, 65), 0xFF00FF00u);

  // An area of the hollow panel's own: only the child it meets.
  const RECT rc = {0, 0, 10, 10};
  // The area is in the hollow panel's coordinates and meets inner at (0, 0) but not far, which
  // starts at 50.
  ASSERT_EQ(pHollow->InvalidateRect(&rc), S_OK);
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"inner.Draw"}));
}

// A panel of 10 x 10 draws into its own image: the background image or else
// the colour, then the frame image; everything is copied, alpha included.
TEST_F(PanelDraw, TheContentOfTheOwnImage) {
  constexpr DWORD kColor = 0x80FF8040u, kBackground = 0x80112233u, kFrame = 0xFF445566u;
  const auto pBackground = MakeImage(m_pSystemObject, 4, 4, kBackground);
  const auto pFrame = MakeImage(m_pSystemObject, 4, 4, kFrame);
  // The frame's client rectangle leaves a border of one pixel on each side of the 4 x 4 cell. In
  // the 10 x 10 panel the frame therefore covers rows and columns 0 and 9: (5, 0) shows the frame,
  // (5, 5) what lies below it.
  const RECT rcCell = {0, 0, 4, 4}, rcFrameClient = {1, 1, 3, 3};
  struct Case {
    bool bBackground, bFrame;
    POINT pt;
    DWORD nExpected;
  } cases[] = {
      {false, false, {5, 5}, kColor}, {true, false, {5, 5}, kBackground}, {true, false, {0, 9}, kBackground},
      {false, true, {0, 0}, kFrame},  {false, true, {5, 0}, kFrame},      {false, true, {9, 9}, kFrame},
      {false, true, {5, 5}, kColor},  {true, true, {5, 5}, kBackground},  {true, true, {9, 5}, kFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    const auto pPanel = Panel({0, 0, 10, 10}, kColor);
    if (c.bBackground) {
      // With equal image and client rectangles there is no border, and the image is stretched over
      // the whole panel, as the case at (0, 9) checks.
      ASSERT_EQ(pPanel->SetBackgroundImage(pBackground, &rcCell, &rcCell), S_OK);
    }
    if (c.bFrame) {
      ASSERT_EQ(pPanel->SetFrameImage(pFrame, &rcCell, &rcFrameClient), S_OK);
    }
    ASSERT_EQ(pPanel->Draw(m_pTarget.get()), S_OK);
    // Read from the panel's own image and not from the target, so the alpha of 0x80 must still be
    // there.
    EXPECT_EQ(PixelAt(OffscreenImage(pPanel).get(), c.pt.x, c.pt.y), c.nExpected);
  }
}

// Over black: a panel with an offscreen image blends it by its blend
// information; one without blends its background image the same way and
// never fills its colour.
TEST_F(PanelDraw, WhatReachesTheParentsStream) {
  const auto pImage = MakeImage(m_pSystemObject, 4, 4, kSource);
  const RECT rcCell = {0, 0, 4, 4};
  // With alpha 128 over black, the normal blend gives 50*128/255=25, 100*128/255=50 and
  // 150*128/255=75, which is 0x19, 0x32, 0x4B. The layer blend comes out one higher in each of
  // these channels.
  const BlendInfo normal = {BLENDOP_ALPHABLEND_NORMAL, 128, 0}, layer = {BLENDOP_ALPHABLEND_LAYER, 128, 0},
                  copy = {BLENDOP_COPY, 255, 0};
  struct Case {
    bool bOffscreen, bImage;
    BlendInfo blend;
    DWORD nExpected;
  } cases[] = {
      {true, false, copy, kSource},   {true, false, normal, 0xFF19324Bu}, {true, false, layer, 0xFF1A334Cu},
      {false, true, copy, kSource},   {false, true, normal, 0xFF19324Bu}, {false, true, layer, 0xFF1A334Cu},
      {false, false, normal, kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    // A blend mixes with what is already there, so each case starts from a fresh black target.
    const auto pTarget = MakeImage(m_pSystemObject, 20, 20, kBlack);
    const auto pPanel = Panel({0, 0, 10, 10}, kSource);
    // Without the offscreen image and without a background image, nothing is drawn and the target
    // stays black.
    pPanel->SetHasOffscreenImage(c.bOffscreen);
    if (c.bImage) {
      ASSERT_EQ(pPanel->SetBackgroundImage(pImage, &rcCell, &rcCell), S_OK);
    }
    ASSERT_EQ(pPanel->SetBlendInfo(&c.blend), S_OK);
    ASSERT_EQ(pPanel->Draw(pTarget.get()), S_OK);
    EXPECT_EQ(PixelAt(pTarget.get(), 5, 5), c.nExpected);
    EXPECT_EQ(PixelAt(pTarget.get(), 15, 15), kBlack);
  }
}

TEST_F(PanelDraw, AnOverlappedPanelBlendsWithTheAlphaOfItsAncestors) {
  const BlendInfo half = {BLENDOP_ALPHABLEND_NORMAL, 128, 0};
  const auto pRoot = Panel({0, 0, 100, 100}, kBlack);
  const auto pParent = Panel({0, 0, 50, 50}, kBlack);
  const auto pPanel = Panel({0, 0, 10, 10}, kSource);
  pParent->SetBlendInfo(&half);
  pPanel->SetBlendInfo(&half);
  pPanel->SetOverlapped(true);
  pRoot->Add(pParent);
  pParent->Add(pPanel);
  // Drawn by a direct call, since a parent leaves its overlapped children out.
  ASSERT_EQ(pPanel->Draw(m_pTarget.get()), S_OK);
  // The two alphas multiply: 128*128/255 is about 64. Over black that gives 50*64/255=13,
  // 100*64/255=25 and 150*64/255=38 after rounding, which is 0x0D, 0x19, 0x26.
  EXPECT_EQ(PixelAt(m_pTarget.get(), 5, 5), 0xFF0D1926u);  // alpha 64 rather than 128
}

TEST_F(PanelDraw, ClearingTheFlagDropsTheImageAtTheNextDraw) {
  const auto pPanel = Panel({0, 0, 10, 10}, kSource);
  ASSERT_EQ(pPanel->Draw(m_pTarget.get()), S_OK);
  // A weak pointer, because a shared one would keep the image alive and hide that the panel has
  // let it go.
  const std::weak_ptr<IKivImageStream> pImage = OffscreenImage(pPanel);
  ASSERT_FALSE(pImage.expired());
  pPanel->SetHasOffscreenImage(false);
  EXPECT_FALSE(pImage.expired());
  ASSERT_EQ(pPanel->Draw(m_pTarget.get()), S_OK);
  EXPECT_TRUE(pImage.expired());
}

TEST_F(PanelDraw, AFailingChildFailsTheDrawAndLeavesTheAreaPending) {
  const auto pRoot = Panel({0, 0, 100, 100}, kSource);
  const auto pChild = Recorder("child", {0, 0, 10, 10}, kSource);
  const auto pLater = Recorder("later", {20, 0, 30, 10}, kSource);
  pRoot->Add(pChild);
  pRoot->Add(pLater);
  // Makes this recorder's Draw fail before it reaches DrawPanel, as the single journal line below
  // shows.
  pChild->m_hrDraw = E_ACCESSDENIED;
  CLogCapture capture;
  EXPECT_EQ(pRoot->Draw(m_pTarget.get()), E_ACCESSDENIED);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"child.Draw"}));
  // Every level logs the failure and passes the same HRESULT on, so the records run from the
  // innermost call outwards.
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanel", "CKivUIPanel::DrawChildPanels", "(*it)->Draw() failed.[0x80070005]"},
                {"KivUIPanel", "CKivUIPanel::UpdateOffscreenImage", "DrawChildPanels() failed.[0x80070005]"},
                {"KivUIPanel", "CKivUIPanel::Draw", "UpdateOffscreenImage() failed.[0x80070005]"}}));
  // The image is no longer clipped to the area it failed to draw.
  RECT rcEnable;
  ASSERT_EQ(OffscreenImage(pRoot)->GetEnableRect(&rcEnable), S_OK);
  EXPECT_EQ(rcEnable, (RECT{0, 0, 100, 100}));

  pChild->m_hrDraw = S_OK;
  // Nothing was invalidated since the failure, so a full redraw here proves that the area was
  // still pending.
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"child.Draw", "child.DrawPanel", "later.Draw", "later.DrawPanel"}));
  EXPECT_EQ(pRoot->Draw(nullptr), E_POINTER);
  EXPECT_EQ(pRoot->DrawPanel(nullptr), E_POINTER);
}

// The first child's drawing takes itself and the next child out and adds a
// newcomer: this pass still draws the children that were there when it
// began, the next pass those there now.
TEST_F(PanelDraw, ChildrenChangedByAChildsDrawingAreDrawnAsTheyWere) {
  const auto pRoot = Panel({0, 0, 100, 100}, kSource);
  const auto pNewcomer = Recorder("newcomer", {40, 0, 50, 10}, kSource);
  const auto pLast = Recorder("last", {20, 0, 30, 10}, kSource);
  std::weak_ptr<IKivUIPanel> pWeakFirst, pWeakNext;
  {
    // Built directly, because MakeDrawRecorder gives a plain CDrawRecorder without the hook; the
    // rectangle then has to be set by hand.
    const auto pFirst = std::make_shared<CHookedRecorder>(m_pSystemObject, m_Journal, "first");
    const RECT rcFirst = {0, 0, 10, 10};
    pFirst->SetRect(&rcFirst);
    const auto pNext = Recorder("next", {10, 0, 20, 10}, kSource);
    pRoot->Add(pFirst);
    pRoot->Add(pNext);
    pRoot->Add(pLast);
    // The two children are captured as raw pointers, since shared ones would keep them alive and
    // the weak pointers could not expire.
    pFirst->m_OnDrawPanel = [pRoot, pNewcomer, pRawFirst = pFirst.get(), pRawNext = pNext.get()] {
      // This child has not been drawn yet when it is removed, but the pass must still draw it.
      pRoot->Remove(pRawNext);
      pRoot->Remove(pRawFirst);  // drops the last reference but the walk's
      pRoot->Add(pNewcomer);
    };
    pWeakFirst = pFirst;
    pWeakNext = pNext;
  }
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"first.Draw", "first.DrawPanel", "next.Draw", "next.DrawPanel",
                                                     "last.Draw", "last.DrawPanel"}));
  // Only the walk still held the two removed children, so they are gone as soon as Draw has
  // returned.
  EXPECT_TRUE(pWeakFirst.expired());
  EXPECT_TRUE(pWeakNext.expired());
  pRoot->Invalidate();
  ASSERT_EQ(pRoot->Draw(m_pTarget.get()), S_OK);  // the last child's own image is up to date
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"last.Draw", "newcomer.Draw", "newcomer.DrawPanel"}));
}

}  // namespace
