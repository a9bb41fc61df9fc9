// A window frame built by code in a real window: sized from its tree and
// centred, showing its composed image on the screen, and a real click
// reaching the panel under the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "panel/IKivUIEventCallback.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Win.h"
#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Panel;

constexpr DWORD kBackground = 0xFF2040A0u;
constexpr DWORD kButton = 0xFFE03010u;

// Handles nothing itself, so the drawing and the presses seen below are the work of the attached
// frame.
LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// Counts the button presses that reach a panel.
class CPressCounter final : public IKivUIEventCallback {
 public:
  HRESULT OnUIEvent(CPanelEvent* pEvent) override {
    // Both the id and the source must match, so a press raised by another panel is not counted.
    if (pEvent->m_nId == PANEL_EVENT_MOUSE_BUTTON_DOWN && pEvent->m_pSource == m_pPanel) ++m_nPresses;
    return S_OK;
  }
  // Not owned: the test keeps the panel alive and sets this before it registers the counter.
  IKivUIPanel* m_pPanel = nullptr;
  int m_nPresses = 0;
};

class FrameE2e : public e2e::XvfbTest {
 protected:
  void SetUp() override {
    e2e::XvfbTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    // As a host does before it attaches a frame: the frame registers a drop target.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = u"KivFrameE2eHost";
    RegisterClassExW(&wc);
    std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
    ASSERT_EQ(CreateKivUIPanelSystemFactory(&pFactory), S_OK);
    ASSERT_EQ(pFactory->CreateSystemObject(&m_pSystemObject), S_OK);
    ASSERT_EQ(m_pSystemObject->CreateWindowFramePanel(&m_pFrame), S_OK);
  }
  void TearDown() override {
    // The frame is null when SetUp stopped early. It leaves its window and is released before
    // OleUninitialize, so that whatever OLE holds for its drop target can be given back while OLE
    // is still running.
    if (m_pFrame) m_pFrame->SetWindow(nullptr, false, false);
    m_pFrame.reset();
    OleUninitialize();
    e2e::XvfbTest::TearDown();
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<IKivUIWindowFramePanel> m_pFrame;
};

// The client rectangle starts at (0,0), so it is shifted by the screen position of that origin. A
// 300 by 200 client area at (100,80) gives {100,80,400,280}.
RECT ClientOnScreen(HWND hWnd) {
  RECT rc{};
  GetClientRect(hWnd, &rc);
  POINT ptOrigin = {0, 0};
  ClientToScreen(hWnd, &ptOrigin);
  OffsetRect(&rc, ptOrigin.x, ptOrigin.y);
  return rc;
}

TEST_F(FrameE2e, AFrameBuiltByCodeShowsItsTreeCentredAndTakesARealClick) {
  const RECT rcFrame = {0, 0, 300, 200};
  ASSERT_EQ(m_pFrame->SetRect(&rcFrame), S_OK);
  ASSERT_EQ(m_pFrame->SetBackgroundColor(&kBackground), S_OK);
  std::shared_ptr<IKivUIPanel> pButton;
  ASSERT_EQ(
      m_pSystemObject->CreatePanel(m_pSystemObject->RegisterPanelName("button"), "CKivUIPanel", nullptr, &pButton),
      S_OK);
  const RECT rcButton = {40, 30, 140, 90};
  pButton->SetRect(&rcButton);
  pButton->SetBackgroundColor(&kButton);
  ASSERT_EQ(m_pFrame->Add(pButton), S_OK);
  auto pCounter = std::make_shared<CPressCounter>();
  pCounter->m_pPanel = pButton.get();
  pButton->RegisterEventCallback(pCounter);

  // Created at 120 by 80 in a corner, so the size and place checked below can only come from
  // attaching the frame.
  const HWND hWnd = CreateWindowExW(0, u"KivFrameE2eHost", u"kiv-e2e-frame", WS_OVERLAPPEDWINDOW, 10, 10, 120, 80,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hWnd);
  ASSERT_EQ(m_pFrame->SetWindow(hWnd, true, true), S_OK);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);

  // Sized from the tree and centred on the work area.
  RECT rcClient, rcWindow;
  GetClientRect(hWnd, &rcClient);
  GetWindowRect(hWnd, &rcWindow);
  EXPECT_EQ(rcClient.right, 300);
  EXPECT_EQ(rcClient.bottom, 200);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info));
  // Centring uses the outer window with its caption and borders, while the 300 by 200 above is the
  // client area. With a work area from 0 to 1280 and a window 306 wide, left is (1280 - 306) / 2 =
  // 487.
  const int cx = rcWindow.right - rcWindow.left, cy = rcWindow.bottom - rcWindow.top;
  EXPECT_EQ(rcWindow.left, info.rcWork.left + ((info.rcWork.right - info.rcWork.left) - cx) / 2);
  EXPECT_EQ(rcWindow.top, info.rcWork.top + ((info.rcWork.bottom - info.rcWork.top) - cy) / 2);

  // The screen shows the composed image.
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
  ASSERT_EQ(m_pFrame->GetOffscreenImage(&pImage), S_OK);
  const RECT rcScreen = ClientOnScreen(hWnd);
  // One entry per pixel, row by row: pixel (x, y) is at y * 300 + x.
  std::vector<uint32_t> expected(300 * 200);
  Kiv::UX::UI::Bitmap::HIMAGELOCK hLock = nullptr;
  BYTE* pPixels = nullptr;
  ASSERT_EQ(pImage->LockImage(&pPixels, &hLock), S_OK);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      DWORD nColor = 0;
      pImage->GetPixel(x, y, &nColor);
      // The top byte is dropped because only the colour is compared with the screen.
      expected[y * 300 + x] = nColor & 0x00FFFFFFu;
    }
  pImage->UnlockImage(hLock);
  // Checks the image itself before the screen is compared with it; otherwise a blank image on a
  // blank screen would match. Pixel (50,50) lies inside the button's {40,30,140,90} and (5,5)
  // outside it.
  EXPECT_EQ(expected[50 * 300 + 50], kButton & 0x00FFFFFFu);
  EXPECT_EQ(expected[5 * 300 + 5], kBackground & 0x00FFFFFFu);
  auto Mismatches = [&](const e2e::XwdImage& shot) {
    int nBad = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) {
        const int sx = rcScreen.left + x, sy = rcScreen.top + y;
        // A pixel beyond the screenshot counts as a mismatch, so a window partly off the screen
        // cannot pass.
        const bool bOn = sx >= 0 && sy >= 0 && sx < shot.nWidth && sy < shot.nHeight;
        if (!bOn || shot.At(sx, sy) != expected[y * 300 + x]) ++nBad;
      }
    return nBad;
  };
  e2e::XwdImage shot;
  // The window's drawing reaches the screen with a delay, so screenshots are taken until one
  // matches. The shot is kept so that a failure can say how many pixels differ.
  EXPECT_TRUE(e2e::WaitForScreen([&](const e2e::XwdImage& img) { return Mismatches(img) == 0; }, &shot))
      << Mismatches(shot) << " pixels differ";

  // A real click on the button reaches the button.
  ASSERT_TRUE(e2e::xinput::MoveMouse(rcScreen.left + 90, rcScreen.top + 60));
  // The pointer is at the middle of the button: (40 + 140) / 2 = 90 and (30 + 90) / 2 = 60 within
  // the client area.
  ASSERT_TRUE(e2e::xinput::Click(1));
  // The click arrives as a queued message, so messages must be pumped before the counter can move.
  EXPECT_TRUE(e2e::PumpUntil([&] { return pCounter->m_nPresses > 0; }));
  EXPECT_EQ(pCounter->m_nPresses, 1);
}

}  // namespace
}  // namespace kiv::test
