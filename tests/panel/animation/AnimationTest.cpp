/*
 * Checks the move, resize, image, fade and show/hide animations against real panels. Each follows
 * the same path: give it its target or mode, call Setup with a panel, then call Update with a
 * percentage from 0 to 100, which writes the interpolated value into that panel. Results are read
 * back from the panel and compared with exact numbers, because truncation is part of the
 * behaviour. The fixture supplies the panels and solid-colour images, all made from one root
 * system object, and the later tests cover refused input, calls out of order and cloning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivBlendInfo.h"
#include "panel/animation/KivUIPanelFadeInOutAnimation.h"
#include "panel/animation/KivUIPanelImageAnimation.h"
#include "panel/animation/KivUIPanelMoveAnimation.h"
#include "panel/animation/KivUIPanelResizeAnimation.h"
#include "panel/animation/KivUIPanelShowHideAnimation.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Bitmap::HIMAGELOCK;
using Kiv::UX::UI::Bitmap::IKivImageStream;
using ImagePtr = std::shared_ptr<IKivImageStream>;

// Returns the panel's current rectangle by value so that it can be compared in one expression.
RECT RectOf(const PanelPtr& pPanel) {
  RECT rc = {};
  pPanel->GetRect(&rc);
  return rc;
}

class AnimationTest : public ::testing::Test {
 protected:
  // The default rectangle has its corner at (10, 20) and is 100 wide and 50 high. The resize cases
  // take their expected numbers from these values.
  PanelPtr Panel(RECT rc = {10, 20, 110, 70}) { return MakePanel(m_pRoot, nullptr, rc); }
  // Makes a 32-bit image filled with one colour, alpha in the top byte. A uniform image lets a
  // single pixel stand for the whole in later checks.
  ImagePtr Image(int nWidth, int nHeight, DWORD color) {
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
    m_pRoot->GetImageStreamFactory(&pFactory);
    ImagePtr pImage;
    pFactory->CreateImage(nWidth, nHeight, 32, &pImage);
    for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < nWidth; ++x) SetPixelOf(pImage, x, y, color);
    return pImage;
  }
  std::shared_ptr<CKivUIPanelImageAnimation> ImageAnimation() {
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
    m_pRoot->GetImageStreamFactory(&pFactory);
    return std::make_shared<CKivUIPanelImageAnimation>(pFactory);
  }
  // Single pixels are reached only while the stream is locked.
  static DWORD PixelOf(const ImagePtr& pImage, int x = 0, int y = 0) {
    BYTE* pPixel = nullptr;
    HIMAGELOCK hLock = nullptr;
    DWORD color = 0;
    // Only the lock handle matters here, as UnlockImage needs it back. The pixel address goes
    // unused because GetPixel works by coordinates.
    pImage->LockImage(&pPixel, &hLock);
    pImage->GetPixel(x, y, &color);
    pImage->UnlockImage(hLock);
    return color;
  }
  static void SetPixelOf(const ImagePtr& pImage, int x, int y, DWORD color) {
    BYTE* pPixel = nullptr;
    HIMAGELOCK hLock = nullptr;
    pImage->LockImage(&pPixel, &hLock);
    pImage->SetPixel(x, y, &color);
    pImage->UnlockImage(hLock);
  }
  // Returns the panel's own background image, not a snapshot: a pointer fetched once shows what
  // later Update calls paint into it. The two rectangles are copied out only for callers that pass
  // a pointer.
  static ImagePtr BackgroundOf(const PanelPtr& pPanel, RECT* prcImage = nullptr, RECT* prcClient = nullptr) {
    ImagePtr pImage;
    RECT rcImage, rcClient;
    pPanel->GetBackgroundImage(&pImage, &rcImage, &rcClient);
    if (prcImage) *prcImage = rcImage;
    if (prcClient) *prcClient = rcClient;
    return pImage;
  }

  // googletest builds a new fixture for each test, so every test starts with a root object of its
  // own.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
};

TEST_F(AnimationTest, MoveInterpolatesTheTopLeftAndTruncatesTowardZero) {
  // The corner is start + (target - start) * percent / 100, cut toward zero, and the size is
  // carried along. From (0, 0) to (100, 50) at 33.3 gives 33.3 and 16.65, so (33, 16). From 10 to
  // -10 at 57 gives -1.4, which becomes -1 where rounding down would give -2.
  struct Case {
    RECT rcStart;
    POINT ptTarget;
    double dPercent;
    RECT rcExpected;
  } cases[] = {
      {{10, 20, 110, 70}, {50, 60}, 0, {10, 20, 110, 70}},
      {{10, 20, 110, 70}, {50, 60}, 50, {30, 40, 130, 90}},
      {{10, 20, 110, 70}, {50, 60}, 100, {50, 60, 150, 110}},
      {{0, 0, 10, 10}, {100, 50}, 33.3, {33, 16, 43, 26}},
      {{10, 0, 20, 5}, {-10, 0}, 75, {-5, 0, 5, 5}},
      {{10, 0, 20, 5}, {-10, 0}, 57, {-1, 0, 9, 5}},  // trunc(-1.4)
  };
  for (const Case& c : cases) {
    const auto pPanel = Panel(c.rcStart);
    const auto pMove = std::make_shared<CKivUIPanelMoveAnimation>();
    ASSERT_EQ(pMove->SetTargetPosition(&c.ptTarget), S_OK);
    // The target is set before Setup and the panel still has its start rectangle at this point,
    // which is what the interpolation begins from.
    ASSERT_EQ(pMove->Setup(pPanel), S_OK);
    EXPECT_EQ(pMove->Update(c.dPercent), S_OK);
    EXPECT_EQ(RectOf(pPanel), c.rcExpected) << c.dPercent;
  }
}

TEST_F(AnimationTest, ResizeInterpolatesTheSizeAndKeepsTheTopLeft) {
  // Width and height are interpolated from 100 by 50 and truncated, then added to the unchanged
  // corner. Halfway to 200 by 10 is 150 by 30, so the right edge is 10 + 150 = 160 and the bottom
  // 20 + 30 = 50.
  struct Case {
    SIZE szTarget;
    double dPercent;
    RECT rcExpected;
  } cases[] = {
      {{200, 10}, 0, {10, 20, 110, 70}},
      {{200, 10}, 50, {10, 20, 160, 50}},
      {{200, 10}, 100, {10, 20, 210, 30}},
      {{0, 0}, 33.3, {10, 20, 76, 53}},  // 100 * 66.7 / 100 = 66.7, 50 * 0.667 = 33.35
  };
  for (const Case& c : cases) {
    const auto pPanel = Panel();
    const auto pResize = std::make_shared<CKivUIPanelResizeAnimation>();
    ASSERT_EQ(pResize->SetTargetSize(&c.szTarget), S_OK);
    ASSERT_EQ(pResize->Setup(pPanel), S_OK);
    EXPECT_EQ(pResize->Update(c.dPercent), S_OK);
    EXPECT_EQ(RectOf(pPanel), c.rcExpected) << c.dPercent;
  }
}

TEST_F(AnimationTest, MoveAndResizeOfOnePanelEachKeepWhatTheOtherChanged) {
  const auto pPanel = Panel({0, 0, 100, 50});
  const auto pMove = std::make_shared<CKivUIPanelMoveAnimation>();
  const auto pResize = std::make_shared<CKivUIPanelResizeAnimation>();
  const POINT ptTarget = {40, 20};
  const SIZE szTarget = {200, 150};
  pMove->SetTargetPosition(&ptTarget);
  pResize->SetTargetSize(&szTarget);
  // Both are set up before either runs, so both start from the same rectangle. An animation that
  // wrote back the whole rectangle it saw here would undo the other's work.
  ASSERT_EQ(pMove->Setup(pPanel), S_OK);
  ASSERT_EQ(pResize->Setup(pPanel), S_OK);
  ASSERT_EQ(pResize->Update(50), S_OK);
  EXPECT_EQ(RectOf(pPanel), (RECT{0, 0, 150, 100}));
  // The move has to take the size from the panel now: the 150 by 100 set by the resize stays while
  // the corner goes to (20, 10).
  ASSERT_EQ(pMove->Update(50), S_OK);
  EXPECT_EQ(RectOf(pPanel), (RECT{20, 10, 170, 110}));
  // The reverse case: the resize must use the current corner (20, 10), not the (0, 0) present at
  // its Setup.
  ASSERT_EQ(pResize->Update(100), S_OK);
  EXPECT_EQ(RectOf(pPanel), (RECT{20, 10, 220, 160}));
}

TEST_F(AnimationTest, FadeRunsTheConstantAlphaFromOrToZeroWhateverItWas) {
  // Alpha is percent * 2.55 for mode 0 and 255 minus that for other modes, truncated at the end.
  // Mode 7 at 25 gives 255 - 63.75 = 191.25, so 191.
  struct Case {
    int eMode;
    double dPercent;
    BYTE nAlpha;
  } cases[] = {
      {0, 0, 0},    {0, 50, 127}, {0, 100, 255},  // fade in
      {1, 0, 255},  {1, 50, 127}, {1, 100, 0},    // fade out: 255 - 127.5 truncates too
      {7, 25, 191},                               // any mode but 0 fades out
  };
  for (const Case& c : cases) {
    const auto pPanel = Panel();
    // Alpha 200 matches none of the expected results, which shows that the fade ignores the
    // earlier value. The operation and mask colour are there to check that Update changes alpha
    // alone.
    const BlendInfo before = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 200, 0x00123456};
    pPanel->SetBlendInfo(&before);
    const auto pFade = std::make_shared<CKivUIPanelFadeInOutAnimation>();
    pFade->SetMode(c.eMode);
    ASSERT_EQ(pFade->Setup(pPanel), S_OK);
    EXPECT_EQ(pFade->Update(c.dPercent), S_OK);
    BlendInfo after = {};
    pPanel->GetBlendInfo(&after);
    EXPECT_EQ(after.m_nAlpha, c.nAlpha) << c.eMode << " " << c.dPercent;
    EXPECT_EQ(after.m_eBlendOperation, before.m_eBlendOperation);
    EXPECT_EQ(after.m_MaskColor, before.m_MaskColor);
  }
}

TEST_F(AnimationTest, ShowAndHideChangeVisibilityOnlyAtExactlyOneHundred) {
  for (const int eMode : {0, 1}) {
    const auto pPanel = Panel();
    // The panel starts in the opposite state to the one the mode ends in: hidden for mode 0, which
    // shows it, and visible for mode 1, which hides it.
    pPanel->SetVisible(eMode != 0);
    const auto pShowHide = std::make_shared<CKivUIPanelShowHideAnimation>();
    pShowHide->SetMode(eMode);
    ASSERT_EQ(pShowHide->Setup(pPanel), S_OK);
    // nextafter gives the largest double below 100, so a comparison with a tolerance or with
    // rounding would switch too early and fail here.
    for (const double dPercent : {0.0, 50.0, 99.9, std::nextafter(100.0, 0.0)}) {
      EXPECT_EQ(pShowHide->Update(dPercent), S_OK);
      EXPECT_EQ(pPanel->GetVisible(), eMode != 0) << dPercent;
    }
    EXPECT_EQ(pShowHide->Update(100), S_OK);
    EXPECT_EQ(pPanel->GetVisible(), eMode == 0);
  }
}

TEST_F(AnimationTest, PercentagesOutsideZeroToHundredFailAndChangeNothing) {
  const auto pPanel = Panel();
  const BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 77, 0};
  pPanel->SetBlendInfo(&blend);
  pPanel->SetVisible(false);
  // The targets and the alpha of 77 are far from the values an accepted Update would leave, so
  // even a partly applied one would show.
  const POINT ptTarget = {500, 500};
  const SIZE szTarget = {5, 5};
  const auto pMove = std::make_shared<CKivUIPanelMoveAnimation>();
  const auto pResize = std::make_shared<CKivUIPanelResizeAnimation>();
  const auto pImage = ImageAnimation();
  pMove->SetTargetPosition(&ptTarget);
  pResize->SetTargetSize(&szTarget);
  pImage->SetTargetImage(Image(4, 4, 0xFF0000FF));
  const std::shared_ptr<IKivUIPanelAnimation> animations[] = {pMove, pResize, pImage,
                                                              std::make_shared<CKivUIPanelFadeInOutAnimation>(),
                                                              std::make_shared<CKivUIPanelShowHideAnimation>()};
  for (const auto& pAnimation : animations) ASSERT_EQ(pAnimation->Setup(pPanel), S_OK);
  // Fetched after Setup, because the panel has no background until the image animation's Setup
  // gives it one.
  const ImagePtr pBackground = BackgroundOf(pPanel);
  const DWORD backgroundPixel = PixelOf(pBackground);
  // NaN needs its own case: every ordered comparison with it is false, so a check that only asks
  // for "below 0 or above 100" would let it through.
  for (const double dPercent :
       {-0.0001, 100.0001, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    for (const auto& pAnimation : animations) {
      // A new capture for each call, so that the count below means exactly one record per refused
      // Update.
      CLogCapture capture;
      EXPECT_EQ(pAnimation->Update(dPercent), E_INVALIDARG) << dPercent;
      const auto records = Records(capture);
      ASSERT_EQ(records.size(), 1u);
      // rfind with position 0 can match only at the start, which makes this a prefix test. The
      // number after the bracket differs between the cases.
      EXPECT_EQ(records[0].sMessage.rfind("percent is invalid.(", 0), 0u) << records[0].sMessage;
    }
    EXPECT_EQ(RectOf(pPanel), (RECT{10, 20, 110, 70}));
    BlendInfo after = {};
    pPanel->GetBlendInfo(&after);
    EXPECT_EQ(after.m_nAlpha, 77);
    EXPECT_FALSE(pPanel->GetVisible());
    EXPECT_EQ(PixelOf(pBackground), backgroundPixel);
  }
  CLogCapture capture;
  ASSERT_EQ(pMove->Update(100.0001), E_INVALIDARG);
  EXPECT_EQ(Records(capture), (std::vector<SErrorRecord>{{"KivUIPanelMoveAnimation", "CKivUIPanelMoveAnimation::Update",
                                                          "percent is invalid.(100.000100)"}}));
}

TEST_F(AnimationTest, UpdateBeforeSetupAndSetupWithoutTargetFail) {
  const std::shared_ptr<IKivUIPanelAnimation> animations[] = {
      std::make_shared<CKivUIPanelMoveAnimation>(), std::make_shared<CKivUIPanelResizeAnimation>(), ImageAnimation(),
      std::make_shared<CKivUIPanelFadeInOutAnimation>(), std::make_shared<CKivUIPanelShowHideAnimation>()};
  for (const auto& pAnimation : animations) {
    // 100 is a valid percentage, so the failure can come only from the missing Setup.
    EXPECT_EQ(pAnimation->Update(100), E_UNEXPECTED);
    // Opened after the Update above so that the single record expected belongs to Setup.
    CLogCapture capture;
    EXPECT_EQ(pAnimation->Setup(nullptr), E_POINTER);
    const auto records = Records(capture);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].sMessage, "pTargetPanel is null.");
  }
}

TEST_F(AnimationTest, ImageCrossFadesTheBackgroundFromTheStartImageToTheNext) {
  // Start channels 200, next 40: (200 * (255 - f) + 40 * f) >> 8 with f = trunc(p * 2.55).
  struct Case {
    double dPercent;
    BYTE nChannel;
  } cases[] = {{0, 199}, {50, 119}, {100, 39}};
  for (const Case& c : cases) {
    const auto pPanel = Panel();
    // The client rectangle differs from the image rectangle so that losing or swapping either one
    // during the animation would show.
    const RECT rcImage = {0, 0, 8, 8}, rcClient = {2, 2, 6, 6};
    ASSERT_EQ(pPanel->SetBackgroundImage(Image(8, 8, 0xFFC8C8C8), &rcImage, &rcClient), S_OK);
    const auto pAnimation = ImageAnimation();
    ASSERT_EQ(pAnimation->SetTargetImage(Image(8, 8, 0xFF282828)), S_OK);
    ASSERT_EQ(pAnimation->Setup(pPanel), S_OK);
    ASSERT_EQ(pAnimation->Update(c.dPercent), S_OK);
    RECT rcImageAfter, rcClientAfter;
    const ImagePtr pBackground = BackgroundOf(pPanel, &rcImageAfter, &rcClientAfter);
    // The multiplication copies the channel value into all three colour bytes. At 50, f is 127 and
    // (200 * 128 + 40 * 127) >> 8 = 30680 >> 8 = 119. Shifting by 8 divides by 256 while the
    // weights add up to 255, so even the ends come out one lower: 51000 >> 8 is 199 at 0, and
    // 10200 >> 8 is 39 at 100.
    const DWORD expected = 0xFE000000u | c.nChannel * 0x010101u;  // alpha 255 merges to 254
    EXPECT_EQ(PixelOf(pBackground, 0, 0), expected) << c.dPercent;
    // The opposite corner, together with (0, 0), lies outside the client rectangle, so the merge
    // must cover the full image and not just the client area.
    EXPECT_EQ(PixelOf(pBackground, 7, 7), expected) << c.dPercent;
    EXPECT_EQ(rcImageAfter, rcImage);
    EXPECT_EQ(rcClientAfter, rcClient);
  }
}

TEST_F(AnimationTest, ImageGivesATargetWithoutBackgroundACopyOfTheNextImage) {
  const auto pPanel = Panel();
  const ImagePtr pNext = Image(6, 3, 0xFF102030);
  const auto pAnimation = ImageAnimation();
  ASSERT_EQ(pAnimation->SetTargetImage(pNext), S_OK);
  SetPixelOf(pNext, 0, 0, 0xFFFFFFFF);  // the animation keeps its own copy
  ASSERT_EQ(pAnimation->Setup(pPanel), S_OK);
  RECT rcImage, rcClient;
  const ImagePtr pBackground = BackgroundOf(pPanel, &rcImage, &rcClient);
  ASSERT_NE(pBackground, nullptr);
  // The panel must get a separate image, since Update paints into the background and would
  // otherwise alter the caller's.
  EXPECT_NE(pBackground, pNext);
  EXPECT_EQ(rcImage, (RECT{0, 0, 6, 3}));
  EXPECT_EQ(rcClient, (RECT{0, 0, 6, 3}));
  EXPECT_EQ(PixelOf(pBackground), 0xFF102030u);
  ASSERT_EQ(pAnimation->Update(50), S_OK);  // two copies of one image merge into about the same
  // Same image on both sides, so each channel c becomes c * 255 >> 8 whatever the percentage:
  // 0x10, 0x20 and 0x30 each drop by one, and alpha 0xFF becomes 0xFE. The change also shows that
  // Update writes into the background fetched earlier.
  EXPECT_EQ(PixelOf(pBackground), 0xFE0F1F2Fu);
}

TEST_F(AnimationTest, ImageWithoutNextImageFailsCleanly) {
  CLogCapture capture;
  const auto pAnimation = ImageAnimation();
  EXPECT_EQ(pAnimation->SetTargetImage(nullptr), E_POINTER);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanelImageAnimation", "CKivUIPanelImageAnimation::SetTargetImage", "pImage is null."}}));
  // A target without background needs a next image to start from.
  EXPECT_EQ(pAnimation->Setup(Panel()), E_UNEXPECTED);
  // A target with one fails at the merge.
  const auto pPanel = Panel();
  const RECT rc = {0, 0, 4, 4};
  pPanel->SetBackgroundImage(Image(4, 4, 0xFF000000), &rc, &rc);
  // Setup succeeds here because the panel's own background serves as the start image, so the
  // absent next image comes to light only in Update. The Setup that failed above doesn't keep the
  // animation from being set up again.
  ASSERT_EQ(pAnimation->Setup(pPanel), S_OK);
  EXPECT_EQ(pAnimation->Update(50), E_POINTER);
}

TEST_F(AnimationTest, ClonesShareTheTargetAndAnimateIndependentlyOnceSetUpAgain) {
  const auto pFirst = Panel({0, 0, 10, 10});
  const auto pSecond = Panel({100, 100, 110, 110});
  const auto pMove = std::make_shared<CKivUIPanelMoveAnimation>();
  const POINT ptTarget = {50, 50};
  pMove->SetTargetPosition(&ptTarget);
  // Set up before cloning on purpose, so that the clones have a panel and a start value to take
  // over.
  ASSERT_EQ(pMove->Setup(pFirst), S_OK);
  std::shared_ptr<IKivUIPanelAnimation> pCarried, pOther;
  ASSERT_EQ(pMove->Clone(&pCarried), S_OK);
  ASSERT_EQ(pMove->Clone(&pOther), S_OK);
  EXPECT_NE(pCarried, pMove);
  EXPECT_EQ(pCarried->shared_from_this(), pCarried);  // a link of its own
  // The clone carries the target and start value along.
  ASSERT_EQ(pCarried->Update(50), S_OK);
  EXPECT_EQ(RectOf(pFirst), (RECT{25, 25, 35, 35}));
  // Setting up again replaces both the panel and the start value but keeps the target position, so
  // halfway from (100, 100) to (50, 50) is (75, 75).
  ASSERT_EQ(pOther->Setup(pSecond), S_OK);
  ASSERT_EQ(pOther->Update(50), S_OK);
  EXPECT_EQ(RectOf(pSecond), (RECT{75, 75, 85, 85}));
  // The first panel stays where the other clone left it, so the second Setup has cut this clone's
  // tie to it.
  EXPECT_EQ(RectOf(pFirst), (RECT{25, 25, 35, 35}));
}

}  // namespace
