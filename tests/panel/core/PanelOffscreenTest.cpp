/*
 * Checks the life of a panel's offscreen image: when it is kept, how large and deep a new one is,
 * and what it holds before anything is drawn. GetOffscreenImage hands out the current image or
 * makes one when none fits the panel's size, while Draw and UpdateOffscreenImage also paint it.
 * SetRect and the depth setter change what is needed. The fixture's parent records the areas the
 * panel invalidates, and the extent functions behind the size rule are tested on their own at the
 * limits of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "bitmap/KivImageStreamInfo.h"
#include "panel/core/KivUIPanelOffscreenSize.h"
#include "tests/panel/support/PanelDrawSupport.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::SImageStreamInfo;

SImageStreamInfo InfoOf(const ImagePtr& pImage) {
  SImageStreamInfo info{};
  // Without an image the zeroed info is returned, so a missing image shows up as 0 x 0 instead of
  // a crash.
  if (pImage) pImage->GetImageInfo(&info);
  return info;
}

class PanelOffscreen : public ::testing::Test {
 protected:
  void SetUp() override { m_pParent->Add(m_pPanel); }

  ImagePtr Image() {
    ImagePtr pImage;
    EXPECT_EQ(m_pPanel->GetOffscreenImage(&pImage), S_OK);
    return pImage;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  std::shared_ptr<CTestControl> m_pParent = MakeControl(m_pSystemObject, nullptr, "parent", {0, 0, 500, 500});
  PanelPtr m_pPanel = MakePanel(m_pSystemObject, nullptr, {0, 0, 100, 100});
  ImagePtr m_pTarget = MakeImage(m_pSystemObject, 10, 10, 0);
};

// An image is kept while both extents needed are at most its own and at least half of it. A first
// image has the exact size; a replacement grows both sides by a fifth, rounded down: 101 x 100
// gives 121 x 120, and 49 gives 58. An empty panel still gets a 1 x 1 image, which also serves
// width 1.
TEST_F(PanelOffscreen, AnImageServesFromHalfItsSizeUpToItsSize) {
  struct Case {
    RECT rcFirst, rcThen;
    SIZE szImage;
    bool bSame;
  } cases[] = {
      {{0, 0, 100, 100}, {0, 0, 101, 100}, {121, 120}, false},
      {{0, 0, 100, 100}, {0, 0, 50, 100}, {100, 100}, true},
      {{0, 0, 100, 100}, {0, 0, 49, 100}, {58, 120}, false},
      {{0, 0, 100, 100}, {0, 0, 100, 201}, {120, 241}, false},
      {{0, 0, 100, 100}, {7, 9, 107, 109}, {100, 100}, true},  // a move keeps it
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1}, true},
      {{0, 0, 0, 0}, {0, 0, 1, 0}, {1, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    // The flag must go off, a draw follow, and the flag come back on. Otherwise a case would start
    // from the image before it: after the 58 x 120 one, a 100 x 100 panel would get a grown image
    // instead of an exact one.
    ASSERT_EQ(m_pPanel->SetHasOffscreenImage(false), S_OK);
    m_pPanel->Draw(m_pTarget.get());  // drops the image of the case before
    m_pPanel->SetHasOffscreenImage(true);
    m_pPanel->SetRect(&c.rcFirst);
    // Holding the first image until the comparison also keeps its address from being reused, so
    // equal pointers do mean the same image.
    const auto pFirst = Image();
    m_pPanel->SetRect(&c.rcThen);
    const auto pThen = Image();
    EXPECT_EQ(pThen == pFirst, c.bSame);
    EXPECT_EQ(InfoOf(pThen).m_nWidth, c.szImage.cx);
    EXPECT_EQ(InfoOf(pThen).m_nHeight, c.szImage.cy);
  }
}

TEST_F(PanelOffscreen, TheDepthIsOneOfThreeAndANewOneRepaintsThePanel) {
  const auto pImage = Image();
  ASSERT_EQ(m_pPanel->Draw(m_pTarget.get()), S_OK);  // nothing pending any more
  m_pParent->m_InvalidRects.clear();
  for (const int nBpp : {8, 0, -32, 15, 33, 64, 256}) {
    EXPECT_EQ(m_pPanel->SetOffscreenImageBpp(nBpp), E_INVALIDARG) << nBpp;
  }
  // A rejected depth changes nothing: the image stays and no repaint is requested.
  EXPECT_EQ(Image(), pImage);
  EXPECT_TRUE(m_pParent->m_InvalidRects.empty());

  for (const int nBpp : {16, 24, 32}) {
    SCOPED_TRACE(nBpp);
    m_pParent->m_InvalidRects.clear();
    ASSERT_EQ(m_pPanel->SetOffscreenImageBpp(nBpp), S_OK);
    EXPECT_EQ(m_pParent->m_InvalidRects, (std::vector<RECT>{{0, 0, 100, 100}}));
    // This draw also empties the pending area. An area still pending stops at the panel, and the
    // next depth would then send no rectangle to the parent.
    ASSERT_EQ(m_pPanel->Draw(m_pTarget.get()), S_OK);
    EXPECT_EQ(InfoOf(Image()).m_PixelFormat.m_nBpp, nBpp);
  }
}

TEST_F(PanelOffscreen, WithoutTheFlagThereIsNoImage) {
  ASSERT_EQ(m_pPanel->SetHasOffscreenImage(false), S_OK);
  CLogCapture capture;
  ImagePtr pImage;
  EXPECT_EQ(m_pPanel->GetOffscreenImage(&pImage), E_FAIL);
  EXPECT_EQ(pImage, nullptr);
  EXPECT_EQ(
      Records(capture),
      (std::vector<SErrorRecord>{{"KivUIPanel", "CKivUIPanel::GetOffscreenImage", "offscreen image was not found."}}));
  // Updating a panel that keeps no image has nothing to do and succeeds, unlike asking for the
  // image.
  EXPECT_EQ(m_pPanel->UpdateOffscreenImage(), S_OK);
}

// What the allocator hands out next may hold old bytes.
void LeaveDirtyMemory(size_t nBytes) {
  void* p = std::malloc(nBytes);
  // Any non-zero filler will do; it makes bytes that were not cleared differ from the expected
  // zeros.
  std::memset(p, 0xAB, nBytes);
  std::free(p);
}

// An image made to be drawn at once is not zero-filled first; it must still
// hold zeros wherever the draw does not reach, and one made without a draw
// holds zeros everywhere.
TEST_F(PanelOffscreen, ANewImageHoldsZerosWhereNothingDraws) {
  ASSERT_EQ(m_pPanel->Draw(m_pTarget.get()), S_OK);
  const RECT rcWider = {0, 0, 101, 100};
  m_pPanel->SetRect(&rcWider);
  // The size is that of the coming image at four bytes a pixel, and nothing is allocated by the
  // test in between, which makes it likely that the image gets this very block.
  LeaveDirtyMemory(121 * 120 * 4);
  ASSERT_EQ(m_pPanel->UpdateOffscreenImage(), S_OK);  // a 121 x 120 image, drawn at once
  const auto pImage = Image();
  ASSERT_EQ(InfoOf(pImage).m_nWidth, 121);
  // Wrong pixels are counted, so a failure gives one message instead of up to 14520.
  int nWrong = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 121; ++x) nWrong += PixelAt(pImage.get(), x, y) != (x < 101 && y < 100 ? 0xFFC8C8C8u : 0u);
  EXPECT_EQ(nWrong, 0);

  // 49 is less than half of 121, so the image is replaced by one of 58 x 120.
  const RECT rcNarrow = {0, 0, 49, 100};
  m_pPanel->SetRect(&rcNarrow);
  LeaveDirtyMemory(58 * 120 * 4);
  const auto pUndrawn = Image();  // made without a draw
  ASSERT_EQ(InfoOf(pUndrawn).m_nWidth, 58);
  // The count runs on from the check above, so a failure there shows up here too.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 58; ++x) nWrong += PixelAt(pUndrawn.get(), x, y) != 0u;
  EXPECT_EQ(nWrong, 0);
}

// Extents near the LONG range: no product or half wraps.
TEST(PanelOffscreenSize, ExtentsNeverOverflow) {
  using namespace Kiv::UX::UI::Panel;
  EXPECT_EQ(GrownOffscreenExtent(0), 1);
  EXPECT_EQ(GrownOffscreenExtent(101), 121);
  // INT_MAX / 2 is 1073741823; six fifths of it is 1288490187.6, rounded down. The intermediate
  // product by six would not fit in an int.
  EXPECT_EQ(GrownOffscreenExtent(INT_MAX / 2), 1288490187);
  // Growth stops at INT_MAX, and a negative extent counts as 1.
  EXPECT_EQ(GrownOffscreenExtent(INT_MAX), INT_MAX);
  EXPECT_EQ(GrownOffscreenExtent(INT_MIN), 1);
  EXPECT_TRUE(IsOffscreenExtentReusable(INT_MAX, INT_MAX));
  // The image's extent comes first, the one needed second. Half of an odd extent is rounded down,
  // so 1073741823 is just enough for an image of INT_MAX and one less is not.
  EXPECT_TRUE(IsOffscreenExtentReusable(INT_MAX, INT_MAX / 2));
  EXPECT_FALSE(IsOffscreenExtentReusable(INT_MAX, INT_MAX / 2 - 1));
  EXPECT_TRUE(IsOffscreenExtentReusable(1, INT_MIN));
  EXPECT_EQ(OffscreenExtent(0), 1);
}

TEST_F(PanelOffscreen, AnImageTooLargeForThePanelFailsCleanly) {
  // Gives the panel a fitting image first, so the failure below happens while replacing one.
  const auto pImage = Image();
  const RECT rcHuge = {0, 0, INT_MAX, 100};
  m_pPanel->SetRect(&rcHuge);
  CLogCapture capture;
  ImagePtr pOut;
  EXPECT_TRUE(FAILED(m_pPanel->GetOffscreenImage(&pOut)));
  // The old image is not handed out in place of the one that could not be made.
  EXPECT_EQ(pOut, nullptr);
  const auto records = Records(capture);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().sFunction, "CKivUIPanel::GetOffscreenImage");
  // rfind from position 0 tests for a prefix, which leaves open the error code that follows.
  EXPECT_EQ(records.back().sMessage.rfind("pImageStreamFactory->CreateImage() failed.", 0), 0u);
  EXPECT_TRUE(FAILED(m_pPanel->Draw(m_pTarget.get())));
}

}  // namespace
