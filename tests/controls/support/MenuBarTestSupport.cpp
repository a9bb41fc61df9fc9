/*
 * Sets up a native menu, a menu bar on a frame that shows it, and the means to click through both.
 * Items are located by turning their panel rectangle into a screen point, which ClickAt and
 * HoverAt inject as mouse input. Popup follows the chain of open popups from the bar downwards,
 * and CommandsSeen reads the resulting WM_COMMAND messages from the spied window messages.
 */
#include "tests/controls/support/MenuBarTestSupport.h"

#include "panel/helper/KivUIPanelHelper.h"
#include "platform/backend/Headless.h"

namespace kiv::test {

namespace hl = kiv::platform::headless;

HMENU BuildTestMenu() {
  // Menus are built from the innermost outwards, because MF_POPUP needs the handle of a submenu
  // that already exists.
  HMENU hMore = CreatePopupMenu();
  AppendMenuW(hMore, MF_STRING, 301, u"Deep");
  HMENU hRecent = CreatePopupMenu();
  AppendMenuW(hRecent, MF_STRING, 201, u"One");
  AppendMenuW(hRecent, MF_POPUP, reinterpret_cast<UINT_PTR>(hMore), u"&More");
  HMENU hFile = CreatePopupMenu();
  AppendMenuW(hFile, MF_STRING, 101, u"&Open");
  AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(hRecent), u"&Recent");
  AppendMenuW(hFile, MF_STRING, 102, u"E&xit");
  HMENU hEdit = CreatePopupMenu();
  AppendMenuW(hEdit, MF_STRING, 111, u"&Copy");
  HMENU hHelp = CreatePopupMenu();
  AppendMenuW(hHelp, MF_STRING, 121, u"&About");
  HMENU hMenu = CreateMenu();
  AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), u"&File");
  AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), u"&Edit");
  AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), u"&Help");
  return hMenu;
}

POINT ItemCenterOnScreen(const CKivUIMenuBar::CMenuItemInfo& item) {
  RECT rc = {};
  item.m_pPanel->GetRect(&rc);
  POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  std::shared_ptr<IKivUIPanel> pParent;
  item.m_pPanel->GetParent(&pParent);
  POINT ptWindow = {};
  // The item's rectangle is relative to its parent, so the point goes first from the parent to the
  // window's client area and then to the screen. An item in a popup uses the popup's own window.
  // Without a frame the point stays in client coordinates.
  Kiv::UX::UI::Panel::CKivUIPanelHelper::ClientToScreen(&pt, &ptWindow, pParent);
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> pFrame;
  item.m_pPanel->GetWindowFrame(&pFrame);
  if (pFrame) ClientToScreen(pFrame->GetWindow(), &ptWindow);
  return ptWindow;
}

void MenuBarFrameTest::SetUp() {
  ControlFrameTest::SetUp();
  m_hMenu = BuildTestMenu();
  ASSERT_TRUE(::SetMenu(m_hWnd, m_hMenu));
  m_pBar = std::dynamic_pointer_cast<CKivUIMenuBar>(
      CreateControl<IKivUIPanel>(m_pRoot, "CKivUIMenuBar", "main.manu", {0, 0, 320, 24}));
  ASSERT_TRUE(m_pBar);
  ASSERT_EQ(m_pFrame->Add(m_pBar), S_OK);
  Attach();
}

void MenuBarFrameTest::TearDown() {
  // The frame lets go of the window before the bar is released, and the menu is destroyed last, so
  // it outlives the bar. The check covers a set-up that failed before there was a frame.
  if (m_pFrame) m_pFrame->SetWindow(nullptr, false, false);
  m_pBar.reset();
  ControlFrameTest::TearDown();
  DestroyMenu(m_hMenu);
}

void MenuBarFrameTest::HoverAt(POINT ptScreen) {
  hl::MouseMove(ptScreen.x, ptScreen.y);
  hl::PumpMessages();
}

void MenuBarFrameTest::ClickAt(POINT ptScreen) {
  // The pointer has to be moved first, since Press and Release act where it already is.
  HoverAt(ptScreen);
  Press();
  Release();
}

MenuPanelWindow* MenuBarFrameTest::Popup(int nLevel) const {
  MenuPanelWindow* pPopup = m_pBar->GetMenuPanelWindow().get();
  // Level 2 takes two steps from the bar's popup. The walk ends with null when a level is not
  // open. The pointer returned does not own the popup.
  for (int i = 0; pPopup && i < nLevel; ++i) pPopup = pPopup->GetSubMenuPanelWindow().get();
  return pPopup;
}

HWND MenuBarFrameTest::PopupWindow(int nLevel) const {
  MenuPanelWindow* pPopup = Popup(nLevel);
  return pPopup ? pPopup->m_hWnd : nullptr;
}

int MenuBarFrameTest::CommandsSeen(WPARAM* pwParam, LPARAM* plParam) const {
  int nCount = 0;
  for (const auto& message : SpyMessages())
    if (message.uMsg == WM_COMMAND) {
      ++nCount;
      // The outputs hold the last command's parameters and stay unchanged when there was none.
      if (pwParam) *pwParam = message.wParam;
      if (plParam) *plParam = message.lParam;
    }
  return nCount;
}

}  // namespace kiv::test
