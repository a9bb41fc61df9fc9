/*
 * Checks what an input paints: the image that goes with its state, and the text, help text or
 * password dots drawn over it. The fixture puts one input on a frame, plays scripted input to it
 * and advances the time by hand, so a colour can be read both at the start of a fade and after its
 * end. Drawing is checked separately by rendering an input onto a white bitmap and counting dark
 * and grey pixels. The last test draws an input that belongs to no frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/input/KivUIInput.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "tests/controls/support/ScriptedInput.h"
#include "tests/diagnostics/support/LogCapture.h"

namespace {
using namespace kiv::test;
using kiv::platform::headless::PumpMessages;
using Kiv::UX::UI::Panel::CKivUIInput;
using Kiv::UX::UI::Panel::IKivUIInput;

constexpr DWORD kSolidFocusColor = 0xFFC0C000u;

class InputImages : public ScriptedInputTest {
 protected:
  void SetUp() override {
    ScriptedInputTest::SetUp();
    // The focus image gets a colour of its own, so that a switch to it cannot be mistaken for the
    // normal or hot image.
    AddSolidFrameImage(m_pRoot, "input.focus", kSolidFocusColor);
    m_pInput = CreateControl<IKivUIInput>(m_pRoot, "CKivUIInput", "input", {20, 20, 120, 44});
    ASSERT_TRUE(m_pInput);
    ASSERT_EQ(m_pInput->SetImage("solid.normal", "solid.hot", "input.focus", "solid.disable"), S_OK);
    ASSERT_EQ(m_pFrame->Add(m_pInput), S_OK);
    SetSubject(m_pInput);
    // The pointer is parked outside the input's rectangle before the window is attached, so the
    // first image is the normal one and not the hot one.
    MoveTo(300, 200);
    Attach();
    PumpMessages();
  }
  CKivUIInput* Input() { return dynamic_cast<CKivUIInput*>(m_pInput.get()); }
  DWORD Shown() { return BackgroundColorOf(m_pInput.get()); }

  std::shared_ptr<IKivUIInput> m_pInput;
};

// Disabled shows the disable image, editing the focus image, the mouse over
// the hot one, else the normal one; only a change to normal or hot fades.
TEST_F(InputImages, EachStateShowsItsImageAndOnlyNormalAndHotFade) {
  // The steps build on each other: each starts from the state the one before left, so their order
  // matters. Escape leads to the normal image, for instance, because the second step took the
  // mouse away.
  struct SStep {
    const char* psName;
    SInputStep input;
    const char* psImage;
    DWORD nBefore;  // shown right after the change: the old colour while a fade runs
    DWORD nAfter;
  };
  // Equal colours in the last two columns mean a switch without a fade. Entering shows
  // kNormalColor at first and kHotColor after the fade, while focus shows kSolidFocusColor both
  // times.
  const SStep steps[] = {
      {"enter fades to hot", step::At(70, 30), "solid.hot", kNormalColor, kHotColor},
      {"leave fades to normal", step::At(300, 200), "solid.normal", kHotColor, kNormalColor},
      {"focus switches at once", step::Focus(), "input.focus", kSolidFocusColor, kSolidFocusColor},
      {"escape fades back", step::Tap(VK_ESCAPE), "solid.normal", kSolidFocusColor, kNormalColor},
      {"disable switches at once", step::Disable(), "solid.disable", kDisableColor, kDisableColor},
      {"enable fades", step::Enable(), "solid.normal", kDisableColor, kNormalColor},
  };
  EXPECT_STREQ(Input()->GetCurrentImageName(), "solid.normal");
  EXPECT_TRUE(IsNearColor(Shown(), kNormalColor));  // the first image, at once
  for (const auto& change : steps) {
    SCOPED_TRACE(change.psName);
    Play(change.input);
    // Messages are handled but the time is not advanced yet, so a fade that has just begun still
    // shows its old colour. The 120 passed to Advance below has to outlast the fade.
    PumpMessages();
    EXPECT_STREQ(Input()->GetCurrentImageName(), change.psImage);
    EXPECT_TRUE(IsNearColor(Shown(), change.nBefore));
    Advance(120);
    EXPECT_TRUE(IsNearColor(Shown(), change.nAfter));
  }
}

TEST_F(InputImages, UnknownAndEmptyImageNamesLeaveTheImageShown) {
  // SetImage accepts names that lead to no image. With the mouse over the input the hot name is
  // wanted, and as it is unknown the normal image has to stay, even after the time a fade would
  // take.
  ASSERT_EQ(m_pInput->SetImage("", "no.such.image", nullptr, nullptr), S_OK);
  MoveTo(70, 30);
  Advance(120);
  EXPECT_STREQ(Input()->GetCurrentImageName(), "solid.normal");
  EXPECT_TRUE(IsNearColor(Shown(), kNormalColor));
}

// Dark pixels of the input drawn alone onto white.
struct SInk {
  int nBlack = 0;  // text
  int nGrey = 0;   // help text
};
SInk InkOf(const std::shared_ptr<IKivUIPanelSystemObject>& pRoot, IKivUIInput* pInput) {
  const ImagePtr pTarget = MakeSolidImage(pRoot, 0xFFFFFFFFu, 100, 24);
  // Errors logged while drawing count as failures, even when DrawPanel returns S_OK.
  CLogCapture capture;
  EXPECT_EQ(pInput->DrawPanel(pTarget.get()), S_OK);
  for (const auto& s : capture.ErrorRecords()) ADD_FAILURE() << s;
  SInk ink;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 100; ++x) {
      const DWORD n = PixelAt(pTarget.get(), x, y);
      const int b = n & 0xFF, g = (n >> 8) & 0xFF, r = (n >> 16) & 0xFF;
      // Pixels with unequal channels are skipped, so coloured edges of smoothed glyphs do not
      // count. A pixel of 0xFFB0B0B0 has 176 in each channel and counts as grey; the white ground
      // at 255 counts as neither.
      if (b != g || g != r) continue;
      if (r < 100) ++ink.nBlack;
      if (r >= 150 && r <= 200) ++ink.nGrey;
    }
  return ink;
}

TEST_F(InputImages, DrawsTheTextTheHelpTextInGreyOrDots) {
  auto pPlain = CreateControl<IKivUIInput>(m_pRoot, "CKivUIInput", "plain", {0, 100, 100, 124});
  ASSERT_TRUE(pPlain);
  ASSERT_EQ(m_pFrame->Add(pPlain), S_OK);  // the frame gives it its font
  ASSERT_EQ(pPlain->SetHelpText(u"Name"), S_OK);
  const SInk help = InkOf(m_pRoot, pPlain.get());
  // With no text set the help text is drawn, and it must not contain any dark pixel.
  EXPECT_EQ(help.nBlack, 0);
  EXPECT_GT(help.nGrey, 0);
  ASSERT_EQ(pPlain->SetText(u"Hi"), S_OK);
  const SInk text = InkOf(m_pRoot, pPlain.get());
  EXPECT_GT(text.nBlack, 0);
  ASSERT_EQ(pPlain->SetPassword(TRUE), S_OK);
  const SInk dots = InkOf(m_pRoot, pPlain.get());
  EXPECT_GT(dots.nBlack, 0);
  // The text is still "Hi", so a different number of dark pixels shows that something other than
  // its letters was drawn.
  EXPECT_NE(dots.nBlack, text.nBlack);
  EXPECT_EQ(pPlain->SetHelpText(nullptr), E_POINTER);
  // The refused null leaves the earlier help text in place.
  EXPECT_EQ(std::u16string(pPlain->GetHelpText()), u"Name");
}

TEST_F(InputImages, TheToolTipHidesAPassword) {
  auto* pTip = dynamic_cast<IKivUIPanelToolTipDisplayvable*>(m_pInput.get());
  ASSERT_TRUE(pTip);
  ASSERT_EQ(m_pInput->SetText(u"secret"), S_OK);
  EXPECT_EQ(std::u16string(pTip->GetToolTipText()), u"secret");
  ASSERT_EQ(m_pInput->SetPassword(TRUE), S_OK);
  // The stored text has not changed; password mode alone empties the tooltip.
  EXPECT_EQ(std::u16string(pTip->GetToolTipText()), u"");
  bool bPassword = false;
  ASSERT_EQ(m_pInput->IsPassword(&bPassword), S_OK);
  EXPECT_TRUE(bPassword);
}

// Without a window frame there is nothing to fade on, but the state's image
// is still shown (the text, without the frame's font, is not).
TEST(InputImagesOutsideAFrame, TheFirstImageIsShown) {
  const auto pRoot = MakeRootSystemObject();
  AddSolidButtonImages(pRoot);
  const auto pInput = CreateControl<CKivUIInput>(pRoot, "CKivUIInput", "input", {0, 0, 100, 24});
  ASSERT_TRUE(pInput);
  // No separate focus image is registered for this root, so the normal one fills that place.
  ASSERT_EQ(pInput->SetImage("solid.normal", "solid.hot", "solid.normal", "solid.disable"), S_OK);
  const ImagePtr pTarget = MakeSolidImage(pRoot, 0, 100, 24);
  // The result is not asserted, since the image is expected here but the text is not.
  pInput->DrawPanel(pTarget.get());
  EXPECT_STREQ(pInput->GetCurrentImageName(), "solid.normal");
  EXPECT_TRUE(IsNearColor(BackgroundColorOf(pInput.get()), kNormalColor));
}

}  // namespace
