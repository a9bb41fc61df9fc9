#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/button/KivUIButton.h"
#include "panel/event/PanelEvents.h"
#include "platform/backend/Headless.h"
#include "tests/controls/support/ControlTestSupport.h"
#include "tests/panel/support/AnimationTestSupport.h"

namespace {
using namespace kiv::test;
namespace hl = kiv::platform::headless;

RECT ClientPanelRect(IKivUIPanel* pButton) {
  IKivUIPanel::PanelList children;
  pButton->GetChildItems(&children);
  RECT rc = {};
  if (!children.empty()) children.front()->GetRect(&rc);
  return rc;
}

// In a real frame on the virtual clock: which state changes fade over
// 100 ms and which switch at once.
class ButtonStates : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    m_pButton = AddButton({20, 20, 120, 60});
    MoveTo(300, 200);
    Attach();
    hl::PumpMessages();
  }
  DWORD Shown() { return BackgroundColorOf(m_pButton.get()); }
  // Runs the animation timer until the fade has ended; the virtual time it took.
  uint64_t FinishFade() {
    const uint64_t nStart = hl::Clock().NowMilliseconds();
    Advance(40);
    return hl::Clock().NowMilliseconds() - nStart;
  }

  std::shared_ptr<IKivUIButton> m_pButton;
};

TEST_F(ButtonStates, NormalAndHotFadeDownAndDisableSwitchAtOnce) {
  auto* pButton = dynamic_cast<CKivUIButton*>(m_pButton.get());
  EXPECT_EQ(pButton->GetButtonState(), BUTTON_STATE_NORMAL);
  EXPECT_TRUE(IsNearColor(Shown(), kNormalColor));  // the first drawing, without a fade

  MoveTo(70, 40);
  EXPECT_EQ(pButton->GetButtonState(), BUTTON_STATE_HOT);
  EXPECT_TRUE(IsNearColor(Shown(), kNormalColor));
  EXPECT_GE(FinishFade(), 100u);
  EXPECT_TRUE(IsNearColor(Shown(), kHotColor));

  const RECT rcRest = ClientPanelRect(m_pButton.get());
  EXPECT_TRUE(rcRest.left == 2 && rcRest.top == 2 && rcRest.right == 98 && rcRest.bottom == 38);
  Press();
  EXPECT_TRUE(IsNearColor(Shown(), kDownColor));
  const RECT rcDown = ClientPanelRect(m_pButton.get());
  EXPECT_TRUE(rcDown.left == 4 && rcDown.top == 4 && rcDown.right == 100 && rcDown.bottom == 40);

  MoveTo(300, 200);  // pressed, away: normal, faded from the down image
  EXPECT_EQ(pButton->GetButtonState(), BUTTON_STATE_NORMAL);
  EXPECT_TRUE(IsNearColor(Shown(), kDownColor));
  FinishFade();
  EXPECT_TRUE(IsNearColor(Shown(), kNormalColor));
  MoveTo(70, 40);  // back while pressed: down again at once
  EXPECT_TRUE(IsNearColor(Shown(), kDownColor));
  Release();
  EXPECT_EQ(pButton->GetButtonState(), BUTTON_STATE_HOT);
  FinishFade();
  EXPECT_TRUE(IsNearColor(Shown(), kHotColor));

  ASSERT_EQ(m_pButton->SetEnable(false), S_OK);
  hl::PumpMessages();
  EXPECT_EQ(pButton->GetButtonState(), BUTTON_STATE_DISABLE);
  EXPECT_TRUE(IsNearColor(Shown(), kDisableColor));
}

// The selected set is re-read at once; a state with an empty image name, or
// no set matching the selection, shows no image.
TEST_F(ButtonStates, ImageNamesSelectAndEmptyNamesRemoveTheImage) {
  AddSolidFrameImage(m_pRoot, "other.normal", 0xFF123456u);
  ASSERT_EQ(m_pButton->SetImage(u"other", "other.normal", nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(m_pButton->SetImageName(u"other"), S_OK);
  FinishFade();
  EXPECT_TRUE(IsNearColor(Shown(), 0xFF123456u));
  MoveTo(70, 40);  // the hot image of "other" is empty
  ImagePtr pImage;
  RECT rcImage, rcClient;
  EXPECT_TRUE(FAILED(m_pButton->GetBackgroundImage(&pImage, &rcImage, &rcClient)));

  // Selection needs the exact name: "OTHER" falls back to "button.default",
  // which after its replacement under another case exists no more.
  ASSERT_EQ(m_pButton->SetImage(u"BUTTON.DEFAULT", "solid.normal", "solid.hot", "solid.down", "solid.disable"), S_OK);
  ASSERT_EQ(m_pButton->SetImageName(u"OTHER"), S_OK);
  EXPECT_TRUE(FAILED(m_pButton->GetBackgroundImage(&pImage, &rcImage, &rcClient)));
  ASSERT_EQ(m_pButton->SetImageName(u"BUTTON.DEFAULT"), S_OK);
  EXPECT_TRUE(IsNearColor(Shown(), kHotColor));
}

TEST(ButtonImageSets, SetImageReplacesWithoutCaseAndMovesTheSetToTheEnd) {
  const auto pSystemObject = MakeRootSystemObject();
  auto pButton = CreateControl<CKivUIButton>(pSystemObject, "CKivUIButton");
  ASSERT_TRUE(pButton);
  auto Names = [&] {
    std::vector<std::u16string> names;
    for (const auto& pInfo : pButton->GetImageInfoList()) names.push_back(pInfo->m_sName.GetString());
    return names;
  };
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"button.default"}));
  EXPECT_EQ(pButton->SetImage(u"a", "1", "2", "3", "4"), S_OK);
  EXPECT_EQ(pButton->SetImage(u"b", "5", "6", "7", "8"), S_OK);
  EXPECT_EQ(pButton->SetImage(u"A", "9", nullptr, "", nullptr), S_OK);
  EXPECT_EQ(pButton->SetImage(nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"button.default", u"b", u"A", u""}));
  const auto& pA = *std::next(pButton->GetImageInfoList().begin(), 2);
  EXPECT_STREQ(pA->m_sNormalImage, "9");
  EXPECT_STREQ(pA->m_sHotImage, "");
  EXPECT_STREQ(pA->m_sDisableImage, "");
}

// A frame that records the ids it is asked to stop.
class CStopRecordingFrame : public CFakeWindowFrame {
 public:
  using CFakeWindowFrame::CFakeWindowFrame;
  HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) override {
    *ppWindowFrame = std::static_pointer_cast<IKivUIWindowFramePanel>(shared_from_this());
    return S_OK;
  }
  HRESULT StopAnimation(UINT nAnimationId) override {
    m_Stopped.push_back(nAnimationId);
    return CFakeWindowFrame::StopAnimation(nAnimationId);
  }
  std::vector<UINT> m_Stopped;
};

class ButtonFades : public CVirtualClockTest {
 protected:
  void SetUp() override {
    CVirtualClockTest::SetUp();
    m_pSystemObject = MakeRootSystemObject();
    AddSolidButtonImages(m_pSystemObject);
    m_pFrame = std::make_shared<CStopRecordingFrame>(m_pSystemObject, 0);
    const RECT rc = {0, 0, 200, 100};
    m_pFrame->SetRect(&rc);
    m_pButton = CreateControl<CKivUIButton>(m_pSystemObject, "CKivUIButton");
    UseSolidButtonImages(m_pButton.get());
    ASSERT_EQ(m_pFrame->Add(m_pButton), S_OK);
    m_pTarget = MakeSolidImage(m_pSystemObject, 0, 200, 100);
    m_pFrame->Draw(m_pTarget.get());  // the first state: normal, at once
  }
  void TearDown() override {
    m_pFrame->DropPlayers();
    CVirtualClockTest::TearDown();
  }
  void RunFadeToItsEnd() {
    for (int i = 0; i < 5; ++i) {
      m_Clock.Advance(40);
      m_pFrame->Step();
    }
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<CStopRecordingFrame> m_pFrame;
  std::shared_ptr<CKivUIButton> m_pButton;
  ImagePtr m_pTarget;
};

// A fade still running is stopped before the next change starts another.
TEST_F(ButtonFades, ARunningFadeIsStoppedByTheNextChange) {
  ASSERT_EQ(m_pButton->OnMouseOver(), S_OK);
  EXPECT_EQ(m_pFrame->PlayerCount(), 1u);
  ASSERT_EQ(m_pButton->OnMouseOut(), S_OK);
  EXPECT_EQ(m_pFrame->m_Stopped, (std::vector<UINT>{1}));
  EXPECT_EQ(m_pFrame->PlayerCount(), 1u);
  RunFadeToItsEnd();
  EXPECT_TRUE(IsNearColor(BackgroundColorOf(m_pButton.get()), kNormalColor));
}

// A fade that ended is forgotten: the next change stops nothing and fades.
TEST_F(ButtonFades, AFinishedFadeIsNotStoppedLater) {
  ASSERT_EQ(m_pButton->OnMouseOver(), S_OK);
  RunFadeToItsEnd();
  EXPECT_EQ(m_pFrame->PlayerCount(), 0u);
  EXPECT_TRUE(IsNearColor(BackgroundColorOf(m_pButton.get()), kHotColor));
  CLogCapture capture;
  ASSERT_EQ(m_pButton->OnMouseOut(), S_OK);
  EXPECT_TRUE(m_pFrame->m_Stopped.empty());
  EXPECT_TRUE(Records(capture).empty());
  EXPECT_EQ(m_pFrame->PlayerCount(), 1u);
  RunFadeToItsEnd();
  EXPECT_TRUE(IsNearColor(BackgroundColorOf(m_pButton.get()), kNormalColor));
}

// An image name that empties the shown image also ends the fade, which
// would otherwise put an image back.
TEST_F(ButtonFades, RemovingTheImageStopsARunningFade) {
  ASSERT_EQ(m_pButton->OnMouseOver(), S_OK);
  ASSERT_EQ(m_pButton->SetImage(u"solid", "", "", "", ""), S_OK);
  ASSERT_EQ(m_pButton->SetImageName(u"solid"), S_OK);
  EXPECT_EQ(m_pFrame->m_Stopped, (std::vector<UINT>{1}));
  RunFadeToItsEnd();
  ImagePtr pImage;
  RECT rcImage, rcClient;
  EXPECT_TRUE(FAILED(m_pButton->GetBackgroundImage(&pImage, &rcImage, &rcClient)));
}

}  // namespace
