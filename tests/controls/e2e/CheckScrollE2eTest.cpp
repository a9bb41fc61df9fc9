// A definition with a check box, two radio buttons and a vertical scroll bar
// in a real window: real clicks toggle and exclude, a real drag of the
// scroll bar's drag bar moves the position to the pointer and the screen
// shows the bar there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "controls/IKivUICheckBox.h"
#include "controls/IKivUIRadioButton.h"
#include "controls/IKivUIScrollBar.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Win.h"
#include "platform/com/DragDrop.h"
#include "tests/controls/e2e/FrameHostE2e.h"
#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XRoundTrip.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Panel;

constexpr const char* kDefinition = R"(<?xml version="1.0" encoding="utf-8"?>
<KivUI>
  <WindowFramePanel size="{300,240}" background-color="{0,0,1,1}">
    <CheckBox name="check" position="{10,10}" size="{150,24}" text="Check"/>
    <RadioButtonPanel name="radio.a" position="{10,50}" size="{150,24}" text="A" group-name="letters"/>
    <RadioButtonPanel name="radio.b" position="{10,90}" size="{150,24}" text="B" group-name="LETTERS"/>
    <VScrollBarPanel name="scroll" position="{250,10}" size="{20,220}" scroll-max="100" scroll-page-size="10">
      <Detail><DragBar name="thumb" background-color="{1,0,0,1}"/></Detail>
    </VScrollBarPanel>
  </WindowFramePanel>
</KivUI>
)";

bool Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  return e2e::RunProcess(args).Ok();
}

class CheckScrollE2e : public FrameHostE2e {
 protected:
  CheckScrollE2e() : FrameHostE2e(u"KivCheckScrollE2eHost") {}
  void SetUp() override {
    FrameHostE2e::SetUp();
    if (HasFatalFailure()) return;
    LoadFrameFromText(kDefinition);
  }
  static UINT State(IKivUICheckBox* p) {
    UINT n = 99;
    p->GetCheckState(&n);
    return n;
  }
  static UINT State(IKivUIRadioButton* p) {
    UINT n = 99;
    p->GetCheckState(&n);
    return n;
  }
  bool ClickAt(int x, int y) {
    return e2e::xinput::MoveMouse(m_ptOrigin.x + x, m_ptOrigin.y + y) && e2e::xinput::Click(1);
  }
  // The frame's composed colour at a client point, without alpha.
  uint32_t Composed(int x, int y) {
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
    DWORD nColor = 0;
    if (FAILED(m_pFrame->GetOffscreenImage(&pImage)) || !pImage) return 0;
    Kiv::UX::UI::Bitmap::HIMAGELOCK hLock = nullptr;
    BYTE* pPixels = nullptr;
    if (FAILED(pImage->LockImage(&pPixels, &hLock))) return 0;
    pImage->GetPixel(x, y, &nColor);
    pImage->UnlockImage(hLock);
    return nColor & 0x00FFFFFFu;
  }

  POINT m_ptOrigin = {0, 0};
};

TEST_F(CheckScrollE2e, RealClicksToggleAndExcludeAndARealDragMovesTheBar) {
  const auto pCheck = Find<IKivUICheckBox>("check");
  const auto pRadioA = Find<IKivUIRadioButton>("radio.a");
  const auto pRadioB = Find<IKivUIRadioButton>("radio.b");
  const auto pScroll = Find<IKivUIScrollBar>("scroll");
  ASSERT_TRUE(pCheck && pRadioA && pRadioB && pScroll);

  const HWND hWnd = CreateWindowExW(0, u"KivCheckScrollE2eHost", u"kiv-e2e-check-scroll", WS_OVERLAPPEDWINDOW, 10, 10,
                                    120, 80, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hWnd);
  ASSERT_EQ(m_pFrame->SetWindow(hWnd, true, true), S_OK);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  ClientToScreen(hWnd, &m_ptOrigin);

  // The check box's caption, radio A's mark, then radio B's caption.
  ASSERT_TRUE(ClickAt(90, 22));
  EXPECT_TRUE(e2e::PumpUntil([&] { return State(pCheck.get()) == 1; }));
  ASSERT_TRUE(ClickAt(20, 60));
  EXPECT_TRUE(e2e::PumpUntil([&] { return State(pRadioA.get()) == 1; }));
  ASSERT_TRUE(ClickAt(90, 102));
  EXPECT_TRUE(e2e::PumpUntil([&] { return State(pRadioB.get()) == 1 && State(pRadioA.get()) == 0; }));
  EXPECT_EQ(State(pCheck.get()), 1u);

  // Track 180 pixels (220 less two 20-pixel arrows), bar 18 pixels at 20..38
  // of the scroll bar: 90 pixels down is half the range.
  const int x = 260, yStart = 10 + 29;
  ASSERT_TRUE(e2e::xinput::MoveMouse(m_ptOrigin.x + x, m_ptOrigin.y + yStart));
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  for (int dy = 30; dy <= 90; dy += 30)
    ASSERT_TRUE(e2e::xinput::MoveMouse(m_ptOrigin.x + x, m_ptOrigin.y + yStart + dy));
  EXPECT_TRUE(e2e::PumpUntil([&] {
    int nPosition = -1;
    pScroll->GetPosition(&nPosition);
    return nPosition == 50;
  }));
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(e2e::DispatchAllTheServerSent(hWnd));

  // The bar now lies at 110..128 of the scroll bar; the old place is track.
  const int yBar = 10 + 119, yOld = 10 + 29;
  const uint32_t nBar = Composed(x, yBar), nOld = Composed(x, yOld);
  EXPECT_NE(nBar, nOld);
  e2e::XwdImage shot;
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) {
        return img.At(m_ptOrigin.x + x, m_ptOrigin.y + yBar) == nBar &&
               img.At(m_ptOrigin.x + x, m_ptOrigin.y + yOld) == nOld;
      },
      &shot));
}

}  // namespace
}  // namespace kiv::test
