// Painting: the window shows the composed image, only pending areas are
// recomposed, overlapped panels go on top clipped to the pending area, and
// the window receives only the painted rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/Gdi.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

constexpr DWORD kBackground = 0xFF102030u;
constexpr DWORD kRed = 0xFFFF0000u;
constexpr DWORD kGreen = 0xFF00FF00u;
constexpr DWORD kBlue = 0xFF0000FFu;
constexpr DWORD kWhite = 0xFFFFFFFFu;
constexpr DWORD kBlack = 0xFF000000u;

class FrameComposition : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    m_pFrame->SetBackgroundColor(&kBackground);
  }
  void Paint() { hl::PumpMessages(); }
  ImagePtr FrameImage() {
    ImagePtr pImage;
    m_pFrame->GetOffscreenImage(&pImage);
    return pImage;
  }
  // The window's pixel without alpha, as the platform's surface keeps it.
  DWORD WindowPixel(int x, int y) { return hl::SnapshotWindow(m_hWnd).At(x, y) & 0x00FFFFFFu; }
};

TEST_F(FrameComposition, TheWindowShowsTheComposedImage) {
  AddProbe(m_pFramePanel, "a", {10, 10, 110, 60})->m_nColor = kRed;
  auto pB = AddProbe(m_pFramePanel, "b", {50, 40, 150, 140});
  pB->m_nColor = kGreen;
  AddProbe(pB, "c", {20, 20, 40, 40})->m_nColor = kBlue;
  Attach();
  Paint();
  const ImagePtr pImage = FrameImage();
  ASSERT_TRUE(pImage);
  const hl::Snapshot shot = hl::SnapshotWindow(m_hWnd);
  ASSERT_EQ(shot.nWidth, 320);
  ASSERT_EQ(shot.nHeight, 240);
  int nDifferent = 0;
  for (int y = 0; y < shot.nHeight; ++y)
    for (int x = 0; x < shot.nWidth; ++x)
      nDifferent += (shot.At(x, y) & 0x00FFFFFFu) != (PixelAt(pImage.get(), x, y) & 0x00FFFFFFu);
  EXPECT_EQ(nDifferent, 0);
  EXPECT_EQ(WindowPixel(5, 5), kBackground & 0x00FFFFFFu);
  EXPECT_EQ(WindowPixel(20, 20), kRed & 0x00FFFFFFu);
  EXPECT_EQ(WindowPixel(60, 50), kGreen & 0x00FFFFFFu);  // b over a
  EXPECT_EQ(WindowPixel(75, 65), kBlue & 0x00FFFFFFu);   // c inside b
  EXPECT_EQ(m_pFrame->PendingCount(), 0);
}

TEST_F(FrameComposition, OnlyThePendingAreaIsRecomposed) {
  auto pA = MakeDrawRecorder(m_pRoot, m_Journal, "a", {0, 0, 100, 100});
  auto pB = MakeDrawRecorder(m_pRoot, m_Journal, "b", {200, 0, 300, 100});
  m_pFrame->Add(pA);
  m_pFrame->Add(pB);
  Attach();
  Paint();
  m_Journal->clear();

  // Nothing pending: the paint copies the image as it is.
  InvalidateRect(m_hWnd, nullptr, FALSE);
  Paint();
  EXPECT_TRUE(m_Journal->empty());

  pA->Invalidate();
  EXPECT_EQ(m_pFrame->PendingCount(), 1);
  Paint();
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"a.Draw", "a.DrawPanel"}));
  EXPECT_EQ(m_pFrame->PendingCount(), 0);

  // An empty rectangle leaves nothing pending.
  const RECT rcEmpty = {5, 5, 5, 50};
  ASSERT_EQ(m_pFrame->InvalidateRect(&rcEmpty), S_OK);
  EXPECT_EQ(m_pFrame->PendingCount(), 0);
}

TEST_F(FrameComposition, OverlappedPanelsGoOnTopInChildOrderClippedToThePendingArea) {
  // The tree's own panel a lies over the first overlapped panel's area, but
  // the overlapped panels are drawn after the whole tree; o2 is later in
  // depth-first order than o1 (it is below a's sibling b).
  auto pO1 = AddProbe(m_pFramePanel, "o1", {0, 0, 100, 100}, true);
  pO1->m_nColor = kRed;
  pO1->SetHasOffscreenImage(false);
  AddProbe(m_pFramePanel, "a", {0, 0, 60, 60})->m_nColor = kBlue;
  auto pB = AddProbe(m_pFramePanel, "b", {40, 40, 200, 200});
  auto pO2 = AddProbe(pB, "o2", {10, 10, 60, 60}, true);  // (50, 50)-(100, 100) in the frame
  pO2->m_nColor = kGreen;
  Attach();
  Paint();
  EXPECT_EQ(WindowPixel(20, 20), kRed & 0x00FFFFFFu);    // o1 over a
  EXPECT_EQ(WindowPixel(70, 70), kGreen & 0x00FFFFFFu);  // o2 over o1
  EXPECT_EQ(WindowPixel(30, 80), kRed & 0x00FFFFFFu);

  // Recolour o1 (drawn straight into the frame's image) without telling
  // anyone, then invalidate a strip of the frame: only the strip shows the
  // new colour.
  pO1->m_nColor = kBlue;
  const RECT rcStrip = {0, 10, 100, 20};
  m_pFrame->InvalidateRect(&rcStrip);
  Paint();
  EXPECT_EQ(WindowPixel(20, 15), kBlue & 0x00FFFFFFu);
  EXPECT_EQ(WindowPixel(20, 25), kRed & 0x00FFFFFFu);
  EXPECT_EQ(WindowPixel(20, 5), kRed & 0x00FFFFFFu);
}

TEST_F(FrameComposition, APlainOverlappedPanelWithAlphaShowsOverTheTree) {
  // A plain panel draws its colour into its own image, which the frame then
  // blends over the composed tree at the panel's alpha.
  const DWORD white = 0xFFFFFFFFu;
  const RECT rcFrame = {0, 0, 200, 150};
  m_pFrame->SetRect(&rcFrame);
  auto pOverlay = MakePanel(m_pRoot, "overlay", {20, 20, 80, 60});
  pOverlay->SetBackgroundColor(&white);
  ASSERT_EQ(m_pFramePanel->Add(pOverlay), S_OK);
  pOverlay->SetOverlapped(true);  // after joining the tree, as a loader sets it
  const Kiv::UX::UI::Bitmap::BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 128, 0};
  pOverlay->SetBlendInfo(&blend);
  Attach(true, true);
  Paint();
  const DWORD inside = WindowPixel(40, 40);
  EXPECT_NE(inside, kBackground & 0x00FFFFFFu);
  EXPECT_NEAR(static_cast<int>(inside & 0xFF), (0x30 + 0xFF) / 2, 2);
  EXPECT_EQ(WindowPixel(10, 10), kBackground & 0x00FFFFFFu);
  // The panel's new image invalidated it while the frame was composing; a
  // later pass elsewhere must not recompose that area without it.
  const RECT rcElsewhere = {150, 100, 190, 140};
  m_pFrame->InvalidateRect(&rcElsewhere);
  Paint();
  EXPECT_EQ(WindowPixel(40, 40), inside);
}

// Some changes reach only the frame's own panel (its new background colour
// invalidates it, not the window); the overlapped panels must be drawn again
// wherever the tree under them was recomposed, however the paint came about.
TEST_F(FrameComposition, OverlappedPanelsCoverAllThatTheTreeRecomposed) {
  const DWORD nNewBackground = 0xFF405060u;
  struct Case {
    const char* name;
    std::function<void()> recompose;
  } cases[] = {
      {"a paint elsewhere",
       [&] {
         const RECT rcElsewhere = {250, 200, 260, 210};
         m_pFrame->InvalidateRect(&rcElsewhere);
         Paint();
       }},
      {"a draw of the frame, then a paint",
       [&] {
         const auto pTarget = MakeImage(m_pRoot, 320, 240, 0);
         ASSERT_EQ(m_pFrame->Draw(pTarget.get()), S_OK);
         const RECT rcElsewhere = {250, 200, 260, 210};
         m_pFrame->InvalidateRect(&rcElsewhere);
         Paint();
       }},
  };
  auto pOverlapped = AddProbe(m_pFramePanel, "o", {20, 20, 80, 80}, true);
  pOverlapped->m_nColor = kGreen;
  Attach();
  Paint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(PixelAt(FrameImage().get(), 40, 40) & 0x00FFFFFFu, kGreen & 0x00FFFFFFu);
    m_pFrame->SetBackgroundColor(&nNewBackground);
    c.recompose();
    const ImagePtr pImage = FrameImage();
    EXPECT_EQ(PixelAt(pImage.get(), 5, 5) & 0x00FFFFFFu, nNewBackground & 0x00FFFFFFu);
    EXPECT_EQ(PixelAt(pImage.get(), 40, 40) & 0x00FFFFFFu, kGreen & 0x00FFFFFFu);
    m_pFrame->SetBackgroundColor(&kBackground);
    m_pFrame->Invalidate();
    Paint();
  }
}

TEST_F(FrameComposition, AFailingOverlappedPanelIsLoggedAndTheImageKeepsNoClip) {
  auto pFailing = MakeDrawRecorder(m_pRoot, m_Journal, "o", {10, 10, 50, 50});
  pFailing->SetOverlapped(true);
  pFailing->m_hrDraw = E_FAIL;
  m_pFrame->Add(pFailing);
  auto pAfter = AddProbe(m_pFramePanel, "after", {60, 10, 100, 50}, true);
  pAfter->m_nColor = kGreen;
  Attach();
  CLogCapture capture;
  Paint();
  const auto records = Records(capture);
  // Once per pass: the other overlapped panel's new image asks for a second one.
  ASSERT_FALSE(records.empty());
  for (const auto& record : records) EXPECT_EQ(record.sMessage, "(*it)->Draw() failed.[0x80004005]");
  EXPECT_EQ(WindowPixel(70, 20), kGreen & 0x00FFFFFFu);  // the loop went on
  const ImagePtr pImage = FrameImage();
  POINT ptOrigin = {-1, -1};
  RECT rcEnable = {};
  pImage->GetViewportOrg(&ptOrigin);
  pImage->GetEnableRect(&rcEnable);  // none: the whole image
  EXPECT_EQ(ptOrigin.x, 0);
  EXPECT_EQ(ptOrigin.y, 0);
  const RECT rcWhole = {0, 0, 320, 240};
  EXPECT_TRUE(EqualRect(&rcEnable, &rcWhole));
  EXPECT_EQ(m_pFrame->PendingCount(), 0);
}

// A panel whose drawing recolours another panel and invalidates it: once
// the messages are pumped the window shows what a whole recomposition shows,
// whichever of the two is drawn first and with or without a translucent
// overlapped panel over the changed one, and so does a later invalidation.
TEST_F(FrameComposition, AnInvalidationMadeWhileComposingShowsAfterThePump) {
  struct Case {
    const char* name;
    bool bChangedDrawnFirst;
    bool bOverlapped;
  } cases[] = {
      {"changed panel drawn first", true, false},
      {"changed panel drawn last", false, false},
      {"changed panel drawn first, under a translucent panel", true, true},
      {"changed panel drawn last, under a translucent panel", false, true},
  };
  Attach();
  Paint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbePtr pChanged, pChanging;
    if (c.bChangedDrawnFirst) pChanged = AddProbe(m_pFramePanel, "b", {200, 0, 300, 100});
    pChanging = AddProbe(m_pFramePanel, "a", {0, 0, 100, 100});
    if (!c.bChangedDrawnFirst) pChanged = AddProbe(m_pFramePanel, "b", {200, 0, 300, 100});
    pChanged->m_nColor = kWhite;
    pChanging->m_nColor = kRed;
    ProbePtr pOverlapped;
    if (c.bOverlapped) {
      pOverlapped = AddProbe(m_pFramePanel, "o", {180, 0, 320, 120}, true);
      pOverlapped->m_nColor = kBlack;
      const Kiv::UX::UI::Bitmap::BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 128, 0};
      pOverlapped->SetBlendInfo(&blend);
    }
    m_pFrame->Invalidate();
    Paint();
    const DWORD nWhiteShown = WindowPixel(250, 50);

    pChanging->m_OnNextDrawPanel = [&] {
      pChanged->m_nColor = kGreen;
      pChanged->Invalidate();
    };
    pChanging->Invalidate();
    Paint();
    const DWORD nShown = WindowPixel(250, 50);
    pChanged->m_nColor = kBlue;
    pChanged->Invalidate();
    Paint();
    const DWORD nLater = WindowPixel(250, 50);

    const auto wholeShows = [&](DWORD nColor) {
      pChanged->m_nColor = nColor;
      pChanged->Invalidate();
      m_pFrame->Invalidate();
      Paint();
      return WindowPixel(250, 50);
    };
    EXPECT_EQ(nShown, wholeShows(kGreen));
    EXPECT_EQ(nLater, wholeShows(kBlue));
    EXPECT_NE(nShown, nWhiteShown);
    EXPECT_NE(nLater, nShown);

    for (const ProbePtr& pPanel : {pChanged, pChanging, pOverlapped})
      if (pPanel) m_pFramePanel->Remove(pPanel.get());
  }
}

// A failure while the overlapped panels are drawn leaves the area pending:
// the next paint recomposes the tree there and draws them over it.
TEST_F(FrameComposition, AFailureDrawingTheOverlappedPanelsKeepsTheAreaPending) {
  auto pUnder = AddProbe(m_pFramePanel, "under", {20, 20, 120, 120});
  pUnder->m_nColor = kRed;
  auto pOverlapped = AddProbe(m_pFramePanel, "o", {0, 0, 160, 160}, true);
  pOverlapped->m_nColor = kBlue;
  const Kiv::UX::UI::Bitmap::BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 128, 0};
  pOverlapped->SetBlendInfo(&blend);
  struct Case {
    const char* name;
    HRESULT* phrFault;
    std::string sMessage;
  } cases[] = {
      {"the overlapped panels cannot be listed", &pUnder->m_hrChildItems,
       "CKivUIPanelHelper::EnumOverlappedPanel() failed.[0x80004005]"},
      {"the enable rectangles cannot be set", &m_pFrame->m_hrEnableRects,
       "pImageStream->SetEnableRectList() failed.[0x80004005]"},
  };
  Attach();
  Paint();
  DWORD nColor = kGreen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pUnder->m_nColor = nColor;
    nColor = kWhite;
    pUnder->Invalidate();
    {
      CLogCapture capture;
      *c.phrFault = E_FAIL;
      Paint();
      *c.phrFault = S_OK;
      const auto records = Records(capture);
      EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                              [&](const SErrorRecord& record) { return record.sMessage == c.sMessage; }));
    }
    EXPECT_GT(m_pFrame->PendingCount(), 0);
    InvalidateRect(m_hWnd, nullptr, FALSE);  // a paint of the window alone
    Paint();
    const DWORD nShown = WindowPixel(70, 70);
    m_pFrame->Invalidate();
    Paint();
    EXPECT_EQ(nShown, WindowPixel(70, 70));
  }
}

TEST_F(FrameComposition, TheWindowReceivesOnlyThePaintedRectangle) {
  AddProbe(m_pFramePanel, "a", {0, 0, 320, 240})->m_nColor = kRed;
  Attach();
  Paint();
  // A mark on the window itself, outside the area that is invalidated next.
  HDC hdc = GetDC(m_hWnd);
  SetPixel(hdc, 200, 200, RGB(1, 2, 3));
  ReleaseDC(m_hWnd, hdc);
  const DWORD nMark = WindowPixel(200, 200);
  ASSERT_NE(nMark, kRed & 0x00FFFFFFu);
  const RECT rc = {0, 0, 50, 50};
  m_pFrame->InvalidateRect(&rc);
  Paint();
  EXPECT_EQ(WindowPixel(200, 200), nMark);
  EXPECT_EQ(WindowPixel(10, 10), kRed & 0x00FFFFFFu);
}

TEST_F(FrameComposition, AnAreaInvalidatedBeforeAttachingIsRecomposedByTheFirstPaint) {
  auto pA = AddProbe(m_pFramePanel, "a", {0, 0, 50, 50});
  pA->m_nColor = kRed;
  const RECT rc = {0, 0, 50, 50};
  ASSERT_EQ(m_pFrame->InvalidateRect(&rc), S_OK);
  EXPECT_EQ(m_pFrame->PendingCount(), 1);
  Attach();
  Paint();
  EXPECT_EQ(WindowPixel(10, 10), kRed & 0x00FFFFFFu);
}

}  // namespace
}  // namespace kiv::test
