// A window's native menu of two root menus and a submenu shown as a menu
// bar panel in a real window: real clicks open the popups at their places
// on the screen, and a real click on a command leaves its WM_COMMAND in the
// window's queue and no popup on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "controls/menubar/KivUIMenuBar.h"
#include "controls/menubar/KivUIMenuPanelWindow.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Menu.h"
#include "platform/Win.h"
#include "platform/com/DragDrop.h"
#include "tests/controls/e2e/FrameHostE2e.h"
#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XRoundTrip.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Panel;
using MenuPanelWindow = CKivUIMenuBar::CMenuPanelWindow;

// The frame is 400 by 300 with the menu bar 20 pixels in from its left edge. SetUp looks the bar
// up by the name "main.manu", so the spelling here and there has to stay the same.
constexpr const char* kMenuBarDefinition = R"(<?xml version="1.0" encoding="utf-8"?>
<KivUI>
  <WindowFramePanel size="{400,300}" background-color="{0,0,1,1}">
    <MenuBarPanel name="main.manu" position="{20,0}" size="{360,24}"/>
  </WindowFramePanel>
</KivUI>
)";

// The list is shared between HostProc, a plain function that cannot reach the fixture, and the
// test body. It outlives a single test, so SetUp empties it.
std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // A control's WM_COMMAND carries its window handle in lParam, a menu's carries 0, so this keeps
  // control notifications out. The whole wParam is stored, so a match with 201 also requires a
  // zero high word.
  if (uMsg == WM_COMMAND && lParam == 0) Commands().push_back(wParam);
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// With MF_POPUP the id argument is the submenu's handle, so the menus are built from the inside
// out. DestroyMenu also destroys attached submenus, which is why the caller needs to keep just the
// returned handle.
HMENU BuildMenu() {
  HMENU hRecent = CreatePopupMenu();
  AppendMenuW(hRecent, MF_STRING, 201, u"&One");
  HMENU hFile = CreatePopupMenu();
  AppendMenuW(hFile, MF_STRING, 101, u"&Open");
  AppendMenuW(hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(hRecent), u"&Recent");
  HMENU hHelp = CreatePopupMenu();
  AppendMenuW(hHelp, MF_STRING, 121, u"&About");
  HMENU hMenu = CreateMenu();
  AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), u"&File");
  AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), u"&Help");
  return hMenu;
}

// A frame's composed colour at a client point, without alpha.
uint32_t Composed(IKivUIPanel* pFrame, int x, int y) {
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
  DWORD nColor = 0;
  // A failure gives 0, the same value as a black pixel.
  if (FAILED(pFrame->GetOffscreenImage(&pImage)) || !pImage) return 0;
  Kiv::UX::UI::Bitmap::HIMAGELOCK hLock = nullptr;
  BYTE* pPixels = nullptr;
  if (FAILED(pImage->LockImage(&pPixels, &hLock))) return 0;
  pImage->GetPixel(x, y, &nColor);
  pImage->UnlockImage(hLock);
  // Clearing the top byte makes the value comparable with a screenshot's pixel: 0xFF0000FF becomes
  // 0x0000FF.
  return nColor & 0x00FFFFFFu;
}

class MenuBarE2e : public FrameHostE2e {
 protected:
  MenuBarE2e() : FrameHostE2e(u"KivMenuBarE2eHost", HostProc) {}
  void SetUp() override {
    FrameHostE2e::SetUp();
    // A fatal assertion in the base SetUp merely returns from that function, so it has to be
    // checked for here before the frame is used.
    if (HasFatalFailure()) return;
    Commands().clear();
    LoadFrameFromText(kMenuBarDefinition);
    if (HasFatalFailure()) return;
    std::shared_ptr<IKivUIPanel> pPanel;
    ASSERT_EQ(m_pFrame->FindUIPanel("main.manu", &pPanel), S_OK);
    m_pBar = std::dynamic_pointer_cast<CKivUIMenuBar>(pPanel);
    ASSERT_TRUE(m_pBar);
    // The menu is made last: after an earlier return m_hMenu is still null and TearDown skips
    // DestroyMenu.
    m_hMenu = BuildMenu();
  }
  // The frame goes first, then the fixture's own reference to the bar, and the menu they showed is
  // destroyed after both.
  void TearDown() override {
    ReleaseFrame();
    m_pBar.reset();
    if (m_hMenu) DestroyMenu(m_hMenu);
    FrameHostE2e::TearDown();
  }
  // The item's rectangle in screen coordinates.
  static RECT OnScreen(const CKivUIMenuBar::CMenuItemInfo& item) {
    RECT rc = {}, rcWindow = {};
    item.m_pPanel->GetRect(&rc);
    std::shared_ptr<IKivUIPanel> pParent;
    item.m_pPanel->GetParent(&pParent);
    // The item's rectangle is relative to its parent. This step brings it to the coordinates of
    // the frame, which for an item of a popup is the popup's own frame, not the main window's.
    CKivUIPanelHelper::ClientToScreen(&rc, &rcWindow, pParent);
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    item.m_pPanel->GetWindowFrame(&pFrame);
    POINT pt = {rcWindow.left, rcWindow.top};
    ClientToScreen(pFrame->GetWindow(), &pt);
    // Just the top left corner is mapped to the screen, and the rectangle is then shifted by the
    // difference, so its size stays. With a client origin of (10, 30), a corner at (20, 0) moves
    // to (30, 30).
    OffsetRect(&rcWindow, pt.x - rcWindow.left, pt.y - rcWindow.top);
    return rcWindow;
  }
  static bool ClickOn(const CKivUIMenuBar::CMenuItemInfo& item) {
    const RECT rc = OnScreen(item);
    return e2e::xinput::MoveMouse((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) && e2e::xinput::Click(1);
  }
  // Moves to the item's centre without pressing a button, for a submenu that has to open on hover
  // alone.
  static bool HoverOn(const CKivUIMenuBar::CMenuItemInfo& item) {
    const RECT rc = OnScreen(item);
    return e2e::xinput::MoveMouse((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  // Level 0 is the popup opened from the bar and level 1 its submenu; a chain that ends sooner
  // gives null. The pointer owns nothing, so fetch it again after messages have run instead of
  // keeping it.
  MenuPanelWindow* Popup(int nLevel) const {
    MenuPanelWindow* pPopup = m_pBar->GetMenuPanelWindow().get();
    for (int i = 0; pPopup && i < nLevel; ++i) pPopup = pPopup->GetSubMenuPanelWindow().get();
    return pPopup;
  }
  bool PopupShown(int nLevel) const {
    MenuPanelWindow* pPopup = Popup(nLevel);
    return pPopup && pPopup->m_hWnd && IsWindowVisible(pPopup->m_hWnd);
  }
  // The screen shows the popup's composed image where its window lies.
  bool ShowsPopupAt(int nLevel, POINT ptTopLeft) {
    MenuPanelWindow* pPopup = Popup(nLevel);
    if (!pPopup) return false;
    RECT rc = {};
    GetWindowRect(pPopup->m_hWnd, &rc);
    // A wrong place is recorded as a failure without ending the check; the return value speaks for
    // the pixels alone.
    EXPECT_EQ(rc.left, ptTopLeft.x);
    EXPECT_EQ(rc.top, ptTopLeft.y);
    IKivUIPanel* pFrame = pPopup->GetWindowFramePanel().get();
    const POINT probes[] = {{3, 3}, {(rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2}};
    std::vector<uint32_t> expected;
    // The expected colours are read once, before the wait, so the screen has to catch up with what
    // the popup had composed at this moment. A popup of 100 by 50 is probed at (3, 3) and (50,
    // 25).
    for (const POINT& pt : probes) expected.push_back(Composed(pFrame, pt.x, pt.y));
    e2e::XwdImage shot;
    return e2e::WaitForScreen(
        [&](const e2e::XwdImage& img) {
          for (size_t i = 0; i < expected.size(); ++i)
            if (img.At(rc.left + probes[i].x, rc.top + probes[i].y) != expected[i]) return false;
          return true;
        },
        &shot);
  }

  std::shared_ptr<CKivUIMenuBar> m_pBar;
  HMENU m_hMenu = nullptr;
};

TEST_F(MenuBarE2e, RealClicksOpenThePopupsAndACommandIsPosted) {
  const HWND hWnd = CreateWindowExW(0, u"KivMenuBarE2eHost", u"kiv-e2e-menubar", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150,
                                    nullptr, m_hMenu, nullptr, nullptr);
  ASSERT_TRUE(hWnd);
  ASSERT_EQ(m_pFrame->SetWindow(hWnd, true, true), S_OK);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  // Real input goes through the X server, so the clicks wait until the window is active.
  ASSERT_TRUE(e2e::PumpUntil([&] { return GetActiveWindow() == hWnd; }));
  const auto& roots = m_pBar->GetMenuItems();
  ASSERT_EQ(roots.size(), 2u);

  ASSERT_TRUE(ClickOn(roots[0]));
  ASSERT_TRUE(e2e::PumpUntil([&] { return PopupShown(0) && m_pBar->GetMenuIndex() == 0; }));
  const RECT rcFile = OnScreen(roots[0]);
  // A root item's popup hangs from the item's lower left corner.
  EXPECT_TRUE(ShowsPopupAt(0, POINT{rcFile.left, rcFile.bottom}));

  // The popup holds the keyboard: the click into the window closes it, and
  // the click on the other root item opens that one's popup.
  ASSERT_TRUE(ClickOn(roots[1]));
  // PopupShown(0) may still be true for the File popup, so the index is what tells that the Help
  // popup has taken its place.
  ASSERT_TRUE(e2e::PumpUntil([&] { return PopupShown(0) && m_pBar->GetMenuIndex() == 1; }));
  const RECT rcHelp = OnScreen(roots[1]);
  EXPECT_TRUE(ShowsPopupAt(0, POINT{rcHelp.left, rcHelp.bottom}));

  ASSERT_TRUE(ClickOn(roots[0]));
  ASSERT_TRUE(e2e::PumpUntil([&] { return PopupShown(0) && m_pBar->GetMenuIndex() == 0; }));
  // Entry 1 is Recent, after Open.
  const auto recent = Popup(0)->GetMenuItems()[1];
  ASSERT_TRUE(HoverOn(recent));
  ASSERT_TRUE(e2e::PumpUntil([&] { return PopupShown(1); }));
  const RECT rcRecent = OnScreen(recent);
  // A submenu opens beside its item, with its top left corner at the item's upper right.
  EXPECT_TRUE(ShowsPopupAt(1, POINT{rcRecent.right, rcRecent.top}));

  // Handles and rectangles are taken before the click, because the command closes both popups and
  // Popup() then has nothing to return.
  const HWND hFirst = Popup(0)->m_hWnd, hSecond = Popup(1)->m_hWnd;
  RECT rcFirst = {}, rcSecond = {};
  GetWindowRect(hFirst, &rcFirst);
  GetWindowRect(hSecond, &rcSecond);
  ASSERT_TRUE(ClickOn(Popup(1)->GetMenuItems()[0]));
  ASSERT_TRUE(e2e::PumpUntil([&] { return !Commands().empty(); }));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{201}));
  // There is no further wait: once the command has arrived, the popups must already be gone.
  EXPECT_EQ(m_pBar->GetMenuPanelWindow(), nullptr);
  EXPECT_FALSE(IsWindow(hFirst));
  EXPECT_FALSE(IsWindow(hSecond));
  // Where the popups were, the screen shows the window's own frame again.
  POINT ptClient = {rcSecond.left + 5, rcSecond.top + 5};
  // Composed takes client points, while the popup's rectangle is in screen coordinates.
  ScreenToClient(hWnd, &ptClient);
  const uint32_t nUnder = Composed(m_pFrame.get(), ptClient.x, ptClient.y);
  e2e::XwdImage shot;
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) {
        // The submenu's place must match the frame's own colour exactly; at the first popup's
        // place any colour but black will do.
        return img.At(rcSecond.left + 5, rcSecond.top + 5) == nUnder &&
               img.At(rcFirst.left + 5, rcFirst.top + 5) != 0 && m_pBar->GetMenuPanelWindow() == nullptr;
      },
      &shot));
  // Handling everything the server still had under way before counting again would reveal a
  // command posted twice.
  ASSERT_TRUE(e2e::DispatchAllTheServerSent(hWnd));
  EXPECT_EQ(Commands().size(), 1u);
}

}  // namespace
}  // namespace kiv::test
