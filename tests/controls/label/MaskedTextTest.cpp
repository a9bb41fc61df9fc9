// Masked text: the mask's coverage alone decides where the text colour
// lands on the target, whatever alpha the colour carries.
#include <gtest/gtest.h>

#include <memory>

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivImageStreamInfo.h"
#include "controls/label/KivUIMaskedText.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::IKivImageStreamDevice;
using Kiv::UX::UI::Bitmap::IKivImageStreamFactory;
using Kiv::UX::UI::Bitmap::SImageStreamInfo;

// The images are a single row of four pixels, so one pixel can be marked in the mask and its
// neighbours on both sides checked for spill.
class MaskedText : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(m_pRoot->GetImageStreamDevice(&m_pDevice), S_OK); }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::shared_ptr<IKivImageStreamDevice> m_pDevice;
  // Covers the 4 by 1 images completely, so clearing and composing reach each pixel.
  const RECT m_rc = {0, 0, 4, 1};
};

TEST_F(MaskedText, TheColourLandsWhereTheMaskIsWhite) {
  const ImagePtr pTarget = MakeSolidImage(m_pRoot, 0xFF102030u, 4, 1);
  // The mask starts white so that the clearing below has a visible effect.
  const ImagePtr pMask = MakeSolidImage(m_pRoot, 0xFFFFFFFFu, 4, 1);
  // The text image starts as all zeros, so red on the target can come only from the colour given
  // to Compose.
  const ImagePtr pText = MakeSolidImage(m_pRoot, 0, 4, 1);
  ASSERT_EQ(CKivUIMaskedText::ClearMask(m_pDevice.get(), pMask.get(), &m_rc), S_OK);
  EXPECT_EQ(PixelAt(pMask.get(), 1, 0) & 0xFFFFFFu, 0u);
  // Pixel 1 alone is white from here on; pixels 0, 2 and 3 stay black and must keep the target's
  // background.
  SetPixelAt(pMask.get(), 1, 0, 0xFFFFFFFFu);
  // An alpha of 0 in the colour: the mask gives the alpha.
  ASSERT_EQ(CKivUIMaskedText::Compose(m_pDevice.get(), pTarget.get(), pText.get(), pMask.get(), &m_rc, 0x00C00000u),
            S_OK);
  // The top byte is cut off because only the colour channels are compared.
  EXPECT_EQ(PixelAt(pTarget.get(), 1, 0) & 0xFFFFFFu, 0xC00000u);
  EXPECT_EQ(PixelAt(pTarget.get(), 0, 0) & 0xFFFFFFu, 0x102030u);
  EXPECT_EQ(PixelAt(pTarget.get(), 2, 0) & 0xFFFFFFu, 0x102030u);
}

// A 32-bit text image and a 24-bit mask, both enabled over all of themselves.
TEST_F(MaskedText, TheScratchPairHasTheSizeAndIsWhollyEnabled) {
  std::shared_ptr<IKivImageStreamFactory> pFactory;
  ASSERT_EQ(m_pRoot->GetImageStreamFactory(&pFactory), S_OK);
  ImagePtr pText, pMask;
  ASSERT_EQ(CKivUIMaskedText::CreateImages(pFactory.get(), 30, 12, &pText, &pMask), S_OK);
  const struct {
    IKivImageStream* pImage;
    LONG nBpp;
  } cases[] = {{pText.get(), 32}, {pMask.get(), 24}};
  for (const auto& c : cases) {
    // Names the bit depth in a failure message, which tells the text image (32) from the mask
    // (24).
    SCOPED_TRACE(c.nBpp);
    ASSERT_TRUE(c.pImage);
    SImageStreamInfo info{};
    ASSERT_EQ(c.pImage->GetImageInfo(&info), S_OK);
    EXPECT_EQ(info.m_nWidth, 30);
    EXPECT_EQ(info.m_nHeight, 12);
    EXPECT_EQ(info.m_PixelFormat.m_nBpp, c.nBpp);
    RECT rc{};
    ASSERT_EQ(c.pImage->GetEnableRect(&rc), S_OK);
    EXPECT_TRUE(rc.left == 0 && rc.top == 0 && rc.right == 30 && rc.bottom == 12);
  }
  // A null factory is refused even though both output pointers still hold the images of the
  // successful call.
  EXPECT_EQ(CKivUIMaskedText::CreateImages(nullptr, 30, 12, &pText, &pMask), E_POINTER);
}

TEST_F(MaskedText, WithoutADeviceNothingIsDrawn) {
  const ImagePtr pTarget = MakeSolidImage(m_pRoot, 0xFF102030u, 4, 1);
  const ImagePtr pMask = MakeSolidImage(m_pRoot, 0xFFFFFFFFu, 4, 1);
  EXPECT_EQ(CKivUIMaskedText::ClearMask(nullptr, pMask.get(), &m_rc), E_POINTER);
  // The mask is passed as the text image as well; the missing device is the only null argument.
  EXPECT_EQ(CKivUIMaskedText::Compose(nullptr, pTarget.get(), pMask.get(), pMask.get(), &m_rc, 0), E_POINTER);
  // All four bytes are compared here, alpha included, to show that the refused call left the
  // target as it was.
  EXPECT_EQ(PixelAt(pTarget.get(), 1, 0), 0xFF102030u);
}

}  // namespace
