/*
 * Gives control tests their images and their input. MakeSolidImage fills an image that the two
 * frame-image helpers store in the resource manager under a name, and the button helpers register
 * four such images and bind them to a button as its state images. BackgroundColorOf and
 * IsNearColor then tell from a pixel which state a control shows. The fixture injects mouse, key
 * and clock changes into the headless platform and pumps messages after each one, so their effects
 * can be checked as soon as a call returns.
 */
#include "tests/controls/support/ControlTestSupport.h"

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivBlendInfo.h"
#include "platform/backend/Headless.h"

namespace kiv::test {

namespace hl = kiv::platform::headless;

ImagePtr MakeSolidImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, DWORD nColor, int nWidth,
                        int nHeight) {
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamDevice> pDevice;
  ImagePtr pImage;
  // The calls are chained so that the factory is used only once it has been obtained. A failure of
  // any of them gives a null image.
  if (FAILED(pSystemObject->GetImageStreamFactory(&pFactory)) ||
      FAILED(pSystemObject->GetImageStreamDevice(&pDevice)) ||
      FAILED(pFactory->CreateImage(nWidth, nHeight, 32, &pImage)))
    return nullptr;
  const RECT rc = {0, 0, nWidth, nHeight};
  const Kiv::UX::UI::Bitmap::BlendInfo copy = {Kiv::UX::UI::Bitmap::BLENDOP_COPY, 255, 0};
  pDevice->ImageStreamRegionFill(pImage.get(), &rc, &nColor, &copy);
  return pImage;
}

void AddSolidFrameImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const char* psName,
                        DWORD nColor) {
  std::shared_ptr<IKivUIPanelResourceManager> pResources;
  // ASSERT_EQ leaves only this helper: the failure is recorded, but the calling test runs on.
  ASSERT_EQ(pSystemObject->GetResourceManager(&pResources), S_OK);
  // Matches the default 8 x 8 size of MakeSolidImage, so the two have to change together.
  const RECT rc = {0, 0, 8, 8};
  auto pInfo =
      std::make_shared<IKivUIPanelResourceManager::FrameImageInfo>(MakeSolidImage(pSystemObject, nColor), &rc, &rc);
  ASSERT_EQ(pResources->SetImageInfo(psName, pInfo), S_OK);
}

void AddFramedFrameImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const char* psName,
                         DWORD nColor, int nInset) {
  std::shared_ptr<IKivUIPanelResourceManager> pResources;
  ASSERT_EQ(pSystemObject->GetResourceManager(&pResources), S_OK);
  const RECT rc = {0, 0, 8, 8};
  // An inset of 2 gives the client part 2..6 on both axes. From 4 upwards nothing is left of it.
  const RECT rcClient = {nInset, nInset, 8 - nInset, 8 - nInset};
  auto pInfo = std::make_shared<IKivUIPanelResourceManager::FrameImageInfo>(MakeSolidImage(pSystemObject, nColor), &rc,
                                                                            &rcClient);
  ASSERT_EQ(pResources->SetImageInfo(psName, pInfo), S_OK);
}

DWORD BackgroundColorOf(IKivUIPanel* pPanel) {
  ImagePtr pImage;
  RECT rcImage, rcClient;
  if (FAILED(pPanel->GetBackgroundImage(&pImage, &rcImage, &rcClient)) || !pImage) return 0;
  // The rectangle is in image coordinates, so a cell of 0..8 is sampled at pixel (4, 4).
  return PixelAt(pImage.get(), (rcImage.left + rcImage.right) / 2, (rcImage.top + rcImage.bottom) / 2);
}

::testing::AssertionResult IsNearColor(DWORD nColor, DWORD nExpected) {
  for (int nShift = 0; nShift < 32; nShift += 8) {
    // Channels are compared one byte at a time, so that a difference in one cannot carry into the
    // next, and as int, because an unsigned difference would wrap below zero. 0xC0 against 0xBE
    // passes, 0xC0 against 0xBD fails.
    const int nDelta = static_cast<int>((nColor >> nShift) & 0xFFu) - static_cast<int>((nExpected >> nShift) & 0xFFu);
    if (nDelta > 2 || nDelta < -2)
      return ::testing::AssertionFailure()
             << ::testing::PrintToString(nColor) << " is not near " << ::testing::PrintToString(nExpected);
  }
  return ::testing::AssertionSuccess();
}

void AddSolidButtonImages(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject) {
  AddSolidFrameImage(pSystemObject, "solid.normal", kNormalColor);
  AddSolidFrameImage(pSystemObject, "solid.hot", kHotColor);
  AddSolidFrameImage(pSystemObject, "solid.down", kDownColor);
  AddSolidFrameImage(pSystemObject, "solid.disable", kDisableColor);
}

void UseSolidButtonImages(IKivUIButton* pButton) {
  // The first call defines the set u"solid" and the second selects it for the button.
  ASSERT_EQ(pButton->SetImage(u"solid", "solid.normal", "solid.hot", "solid.down", "solid.disable"), S_OK);
  ASSERT_EQ(pButton->SetImageName(u"solid"), S_OK);
}

void ControlFrameTest::SetUp() {
  // The base set-up comes first because the frame is used right after it. Attaching is left to the
  // derived fixtures, which add their controls before they call Attach.
  FrameTest::SetUp();
  const RECT rc = {0, 0, 320, 240};
  m_pFrame->SetRect(&rc);
  AddSolidButtonImages(m_pRoot);
}

void ControlFrameTest::MoveTo(int x, int y) {
  POINT pt = {x, y};
  // Injected mouse positions are screen coordinates, while tests give client points.
  ClientToScreen(m_hWnd, &pt);
  hl::MouseMove(pt.x, pt.y);
  hl::PumpMessages();
}

// Takes no position: the button goes down wherever the last MoveTo left the pointer.
void ControlFrameTest::Press(int nButton) {
  hl::MouseDown(nButton);
  hl::PumpMessages();
}

void ControlFrameTest::Release(int nButton) {
  hl::MouseUp(nButton);
  hl::PumpMessages();
}

void ControlFrameTest::Key(UINT nVirtualKey, bool bDown) {
  if (bDown)
    hl::KeyDown(nVirtualKey);
  else
    hl::KeyUp(nVirtualKey);
  hl::PumpMessages();
}

void ControlFrameTest::Advance(uint64_t nMilliseconds) {
  hl::AdvanceClock(nMilliseconds);
  hl::PumpMessages();
}

std::shared_ptr<IKivUIButton> ControlFrameTest::AddButton(RECT rc) {
  auto pButton = CreateControl<IKivUIButton>(m_pRoot, "CKivUIButton", "button", rc);
  EXPECT_TRUE(pButton);
  if (!pButton) return nullptr;
  UseSolidButtonImages(pButton.get());
  EXPECT_EQ(m_pFrame->Add(pButton), S_OK);
  // Recording starts after the button is in the frame, so events raised while it is set up stay
  // out of the journal.
  AddEventRecorder(pButton, m_Journal, "button", {17, 18, 19, 20, 21, 22});
  return pButton;
}

}  // namespace kiv::test
