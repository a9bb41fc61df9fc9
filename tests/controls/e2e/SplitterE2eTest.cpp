// A splitter panel in a real window: its border dragged with the real
// pointer moves the children, on the screen as well.
#include <gtest/gtest.h>

#include <memory>

#include "controls/IKivUILayoutSplitterPanel.h"
#include "layout/KivLayoutTypes.h"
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

// The top byte is alpha and is masked off before a comparison with the screen, so kLeft is looked
// for as 0x20C040.
constexpr DWORD kLeft = 0xFF20C040u;
constexpr DWORD kRight = 0xFF2040C0u;

// Press and release are separate calls so that the button stays down while the pointer moves
// between them.
bool Button(const char* psWhat) { return e2e::RunProcess({"xdotool", psWhat, "1"}).Ok(); }

class SplitterE2e : public FrameHostE2e {
 protected:
  SplitterE2e() : FrameHostE2e(u"KivSplitterE2eHost") {}
  void SetUp() override {
    FrameHostE2e::SetUp();
    if (HasFatalFailure()) return;
    CreateEmptyFrame();
  }
  // A colour of 0 leaves the background unset, as the splitter itself needs. The creation is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  std::shared_ptr<IKivUIPanel> MakeColoured(const char* psClass, DWORD nColor, RECT rc) {
    std::shared_ptr<IKivUIPanel> pPanel;
    EXPECT_EQ(m_pSystemObject->CreatePanel(0, psClass, nullptr, &pPanel), S_OK);
    pPanel->SetRect(&rc);
    if (nColor) pPanel->SetBackgroundColor(&nColor);
    return pPanel;
  }
};

LONG Width(const std::shared_ptr<IKivUIPanel>& pPanel) {
  RECT rc{};
  pPanel->GetRect(&rc);
  return rc.right - rc.left;
}

TEST_F(SplitterE2e, ARealDragMovesTheBorder) {
  const RECT rcFrame = {0, 0, 300, 100};
  ASSERT_EQ(m_pFrame->SetRect(&rcFrame), S_OK);
  const auto pSplitterPanel = MakeColoured("CKivUILayoutSplitterPanel", 0, rcFrame);
  auto* pSplitter = dynamic_cast<IKivUILayoutSplitterPanel*>(pSplitterPanel.get());
  ASSERT_TRUE(pSplitter);
  ASSERT_EQ(pSplitter->SetType(Kiv::UX::UI::Layout::SPLITTER_TYPE_VERTICAL), S_OK);
  const auto pLeft = MakeColoured("CKivUIPanel", kLeft, {0, 0, 100, 100});
  // The widths leave 6 pixels of the 300 for the border: 100 + 6 + 194. After the drag the sum
  // must still hold, as 150 + 6 + 144.
  const auto pRight = MakeColoured("CKivUIPanel", kRight, {0, 0, 194, 100});
  const RECT rcNoMargin = {};
  ASSERT_EQ(pSplitter->Add(pLeft, &rcNoMargin, Kiv::UX::UI::Layout::PANEL_TYPE_RELATIVE), S_OK);
  ASSERT_EQ(pSplitter->Add(pRight, &rcNoMargin, Kiv::UX::UI::Layout::PANEL_TYPE_RELATIVE), S_OK);
  ASSERT_EQ(m_pFrame->Add(pSplitterPanel), S_OK);

  // The window starts out smaller than the 300 by 100 frame, yet the test reads its client area at
  // x = 130, so it counts on SetWindow to enlarge it.
  const HWND hWnd = CreateWindowExW(0, u"KivSplitterE2eHost", u"kiv-e2e-splitter", WS_OVERLAPPEDWINDOW, 10, 10, 120, 80,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hWnd);
  ASSERT_EQ(m_pFrame->SetWindow(hWnd, true, true), S_OK);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  POINT ptOrigin = {0, 0};
  ClientToScreen(hWnd, &ptOrigin);
  const auto ScreenColour = [&](const e2e::XwdImage& shot, int x) {
    return shot.At(ptOrigin.x + x, ptOrigin.y + 50) & 0x00FFFFFFu;
  };
  e2e::XwdImage shot;
  // The probe at x = 130 lies right of the border at first and left of it once the border has
  // moved by 50, so one point shows both states. Waiting here also ensures the window is on the
  // screen before the drag.
  ASSERT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) { return ScreenColour(img, 130) == (kRight & 0xFFFFFFu); }, &shot));

  // x = 102 falls within the border, which follows the left child's 100 pixels. Moving from 102 to
  // 152 adds 50, so the left child must reach 150.
  ASSERT_TRUE(e2e::xinput::MoveMouse(ptOrigin.x + 102, ptOrigin.y + 50));
  ASSERT_TRUE(Button("mousedown"));
  ASSERT_TRUE(e2e::xinput::MoveMouse(ptOrigin.x + 152, ptOrigin.y + 150));  // below the window: still captured
  EXPECT_TRUE(e2e::PumpUntil([&] { return Width(pLeft) == 150; })) << Width(pLeft);
  ASSERT_TRUE(Button("mouseup"));
  ASSERT_TRUE(e2e::xinput::MoveMouse(ptOrigin.x + 250, ptOrigin.y + 50));
  // The move to x = 250 has to be handled before the widths are read. A drag still running would
  // aim for a left width of 100 + 148 = 248.
  ASSERT_TRUE(e2e::DispatchAllTheServerSent(hWnd));
  EXPECT_EQ(Width(pLeft), 150);  // released: moves no longer drag
  EXPECT_EQ(Width(pRight), 144);
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) { return ScreenColour(img, 130) == (kLeft & 0xFFFFFFu); }, &shot));
}

}  // namespace
}  // namespace kiv::test
