// The menu bar on a headless host window: root items from the window's menu,
// popups opened, switched and closed by the mouse, the keyboard and
// activation, the command posted, and popups that outlive nothing.
#include <gtest/gtest.h>

#include <string>

#include "panel/IKivUIPanelResourceManager.h"
#include "panel/event/PanelEvents.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/backend/Headless.h"
#include "tests/controls/support/MenuBarTestSupport.h"

namespace {
using namespace kiv::test;
namespace hl = kiv::platform::headless;

// Win32 reports this value, -1 as a UINT, as the ID of a menu item that opens a submenu.
constexpr UINT kSubMenuId = 0xFFFFFFFFu;

class MenuBar : public MenuBarFrameTest {
 protected:
  // The result is in the client coordinates of the window showing the item; it has to go through
  // ClientToScreen before it is compared with WindowRect.
  RECT ItemRect(const CKivUIMenuBar::CMenuItemInfo& item) {
    RECT rc = {};
    item.m_pPanel->GetRect(&rc);
    return rc;
  }
  RECT WindowRect(HWND hWnd) {
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return rc;
  }
  // The text's size in the font the captions are drawn with.
  SIZE CaptionExtent(const WCHAR* pcText) {
    // Measures as the platform does, so an "&" in the text counts as the mnemonic prefix and adds
    // no width of its own. The font comes from the resource manager and is not deleted here.
    std::shared_ptr<IKivUIPanelResourceManager> pResources;
    HFONT hFont = nullptr;
    EXPECT_EQ(m_pRoot->GetResourceManager(&pResources), S_OK);
    EXPECT_EQ(pResources->GetFont("menu.item.font.default", &hFont), S_OK);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    RECT rc = {0, 0, 0, 0};
    DrawTextW(hDC, pcText, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    // The old font goes back in before DeleteDC, so that the borrowed font is not left selected in
    // a context being deleted.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    return SIZE{rc.right, rc.bottom};
  }
  void Tap(UINT nVirtualKey) {
    Key(nVirtualKey, true);
    Key(nVirtualKey, false);
  }
  // Gives null when no panel in the popup has the focus, as the local pointer then stays empty.
  std::shared_ptr<IKivUIPanel> FocusOf(MenuPanelWindow* pPopup) {
    std::shared_ptr<IKivUIPanel> pFocus;
    pPopup->GetWindowFramePanel()->GetKeyFocus(&pFocus);
    return pFocus;
  }
};

TEST_F(MenuBar, TheWindowsMenuBecomesOneSizedRootItemPerEntry) {
  EXPECT_EQ(GetMenu(m_hWnd), nullptr);  // the frame took it
  const auto& items = m_pBar->GetMenuItems();
  ASSERT_EQ(items.size(), 3u);
  const WCHAR* texts[] = {u"&File", u"&Edit", u"&Help"};
  int nLeft = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(std::u16string(items[i].m_sText), texts[i]);
    EXPECT_EQ(std::u16string(items[i].m_pPanel->GetText()), texts[i]);
    const SIZE szText = CaptionExtent(texts[i]);
    // A root item is its caption plus 10 in width and 4 in height; popup items add more, 56 and 6.
    EXPECT_EQ(items[i].m_nWidth, szText.cx + 10);
    EXPECT_EQ(items[i].m_nHeight, szText.cy + 4);
    const RECT rc = ItemRect(items[i]);
    // Each item starts where the one before it ends, so the row has neither gaps nor overlaps.
    EXPECT_EQ(rc.left, nLeft);
    EXPECT_EQ(rc.right - rc.left, items[i].m_nWidth);
    EXPECT_NE(items[i].m_hSubMenu, nullptr);
    nLeft = rc.right;
  }
}

TEST_F(MenuBar, AFrameAttachedAgainShowsEachItemOnce) {
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_EQ(GetMenu(m_hWnd), m_hMenu);  // given back
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  EXPECT_EQ(m_pBar->GetMenuItems().size(), 3u);
  IKivUIPanel::PanelList children;
  m_pBar->GetChildItems(&children);
  // The bar has one direct child, and the root items are the children of that panel. Both levels
  // are checked, since leftover panels would not show in GetMenuItems().
  ASSERT_EQ(children.size(), 1u);
  IKivUIPanel::PanelList rootItems;
  children.front()->GetChildItems(&rootItems);
  EXPECT_EQ(rootItems.size(), 3u);
}

TEST_F(MenuBar, AClickOpensThePopupBelowTheRootItem) {
  ClickRootItem(0);
  MenuPanelWindow* pPopup = Popup(0);
  ASSERT_TRUE(pPopup);
  EXPECT_EQ(m_pBar->GetMenuIndex(), 0);
  EXPECT_TRUE(IsWindowVisible(pPopup->m_hWnd));
  EXPECT_EQ(GetForegroundWindow(), pPopup->m_hWnd);
  const RECT rcItem = ItemRect(m_pBar->GetMenuItems()[0]);
  // The popup's top left corner belongs at the root item's bottom left corner, converted to screen
  // coordinates.
  POINT ptExpected = {rcItem.left, rcItem.bottom};
  ClientToScreen(m_hWnd, &ptExpected);
  const RECT rcPopup = WindowRect(pPopup->m_hWnd);
  EXPECT_EQ(rcPopup.left, ptExpected.x);
  EXPECT_EQ(rcPopup.top, ptExpected.y);
  const auto& items = pPopup->GetMenuItems();
  ASSERT_EQ(items.size(), 4u);
  // In order: a command, a separator with ID 0, the entry opening the submenu, and a second
  // command. Later tests pick popup items by these positions.
  const UINT ids[] = {101, 0, kSubMenuId, 102};
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].m_nID, ids[i]) << i;
  EXPECT_EQ(items[2].m_hSubMenu, GetSubMenu(GetSubMenu(m_hMenu, 0), 2));
  const SIZE szText = CaptionExtent(u"&Open");
  EXPECT_EQ(items[0].m_nWidth, szText.cx + 56);
  EXPECT_EQ(items[0].m_nHeight, szText.cy + 6);
  // The popup is at least as wide as this item; another entry may make it wider.
  EXPECT_GE(rcPopup.right - rcPopup.left, items[0].m_nWidth);
  EXPECT_EQ(FocusOf(pPopup), items[0].m_pPanel);  // the first item that is no separator
}

TEST_F(MenuBar, HoverSwitchesMenusAndActivationClosesThem) {
  ClickRootItem(0);
  // The handle is kept, not the popup object: IsWindow can still be asked about a window that has
  // been destroyed.
  const HWND hFirst = PopupWindow(0);
  ASSERT_TRUE(hFirst);
  HoverAt(ItemCenterOnScreen(m_pBar->GetMenuItems()[1]));
  EXPECT_EQ(m_pBar->GetMenuIndex(), 1);
  EXPECT_FALSE(IsWindow(hFirst));
  const HWND hSecond = PopupWindow(0);
  ASSERT_TRUE(hSecond);
  // A click into the frame's window click-activates it, which closes every
  // popup; the click on the root item then opens it anew.
  ClickRootItem(1);
  EXPECT_FALSE(IsWindow(hSecond));
  ASSERT_TRUE(PopupWindow(0));
  EXPECT_EQ(m_pBar->GetMenuIndex(), 1);
  // The root item's Command while a popup is open closes it.
  CPanelEvent command(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, m_pBar->GetMenuItems()[2].m_pPanel.get());
  EXPECT_EQ(m_pBar->NotifyEvent(&command), S_OK);
  EXPECT_EQ(PopupWindow(0), nullptr);
  EXPECT_EQ(m_pBar->GetMenuIndex(), -1);
}

TEST_F(MenuBar, OnlyDeactivationAndClickActivationClose) {
  struct SCase {
    const char* psName;
    // Each case builds its event through a function, because the event needs the fixture's frame
    // panel and has a different type from case to case.
    std::function<CPanelEvent*(IKivUIPanel*)> make;
    bool bCloses;
  };
  const SCase cases[] = {
      {"app inactive", [](IKivUIPanel* p) { return new CPanelEvent_ActivateApp(p, false); }, true},
      {"app active", [](IKivUIPanel* p) { return new CPanelEvent_ActivateApp(p, true); }, false},
      {"click active", [](IKivUIPanel* p) { return new CPanelEvent_Active(p, 1); }, true},
      {"active", [](IKivUIPanel* p) { return new CPanelEvent_Active(p, 0); }, false},
      {"inactive", [](IKivUIPanel* p) { return new CPanelEvent_Active(p, 2); }, false},
      {"plain 36", [](IKivUIPanel* p) { return new CPanelEvent(36, 2, p); }, false},
  };
  for (const SCase& c : cases) {
    ASSERT_EQ(m_pBar->ShowMenuByIndex(0), S_OK);
    // Takes over the event made with new, so it is freed at the end of each pass.
    std::unique_ptr<CPanelEvent> pEvent(c.make(m_pFrame.get()));
    EXPECT_EQ(m_pBar->NotifyEvent(pEvent.get()), S_OK) << c.psName;
    EXPECT_EQ(PopupWindow(0) == nullptr, c.bCloses) << c.psName;
  }
  // The application losing the foreground, through the platform.
  ASSERT_EQ(m_pBar->ShowMenuByIndex(2), S_OK);
  hl::SetAppActive(false);
  // The pump delivers the messages of the activation change before the popup is looked for.
  hl::PumpMessages();
  EXPECT_EQ(PopupWindow(0), nullptr);
}

TEST_F(MenuBar, ACommandItemPostsOneCommandAndLeavesNoPopup) {
  ClickRootItem(0);
  const HWND hPopup = PopupWindow(0);
  ASSERT_TRUE(hPopup);
  ClickAt(ItemCenterOnScreen(Popup(0)->GetMenuItems()[0]));
  // Both variables start with values other than the expected 101 and 0, so the checks prove that
  // they were filled in.
  WPARAM wParam = 0;
  LPARAM lParam = 1;
  EXPECT_EQ(CommandsSeen(&wParam, &lParam), 1);
  EXPECT_EQ(wParam, 101u);
  EXPECT_EQ(lParam, 0);
  EXPECT_EQ(PopupWindow(0), nullptr);
  EXPECT_FALSE(IsWindow(hPopup));
  EXPECT_EQ(m_pBar->GetMenuIndex(), -1);
}

TEST_F(MenuBar, SubmenusOpenToTheRightWithTopEdgesAlignedThreeLevelsDeep) {
  ClickRootItem(0);
  MenuPanelWindow* pFirst = Popup(0);
  ASSERT_TRUE(pFirst);
  // Refers into the first popup's own item list and must not be used after that popup closes; the
  // final click below closes it.
  const auto& recent = pFirst->GetMenuItems()[2];
  HoverAt(ItemCenterOnScreen(recent));
  MenuPanelWindow* pSecond = Popup(1);
  ASSERT_TRUE(pSecond);
  RECT rcRecent = ItemRect(recent);
  // The submenu's top left corner meets the top right corner of the item that opened it.
  POINT ptExpected = {rcRecent.right, rcRecent.top};
  ClientToScreen(pFirst->m_hWnd, &ptExpected);
  RECT rcSecond = WindowRect(pSecond->m_hWnd);
  EXPECT_EQ(rcSecond.left, ptExpected.x);
  EXPECT_EQ(rcSecond.top, ptExpected.y);
  EXPECT_EQ(FocusOf(pFirst), recent.m_pPanel);  // kept while the submenu is open
  HoverAt(ItemCenterOnScreen(pSecond->GetMenuItems()[1]));
  MenuPanelWindow* pThird = Popup(2);
  ASSERT_TRUE(pThird);
  EXPECT_EQ(pThird->GetMenuItems()[0].m_nID, 301u);
  // Choosing a submenu item posts nothing; a command three levels down closes all.
  ClickAt(ItemCenterOnScreen(pThird->GetMenuItems()[0]));
  EXPECT_EQ(CommandsSeen(), 1);
  EXPECT_EQ(PopupWindow(0), nullptr);
}

TEST_F(MenuBar, MovingFromASubmenuItemToACommandKeepsTheSubmenuOpen) {
  ClickRootItem(0);
  MenuPanelWindow* pFirst = Popup(0);
  ASSERT_TRUE(pFirst);
  HoverAt(ItemCenterOnScreen(pFirst->GetMenuItems()[2]));
  ASSERT_TRUE(Popup(1));
  HoverAt(ItemCenterOnScreen(pFirst->GetMenuItems()[3]));
  // The focus follows the pointer to the command item, but hovering neither closes the submenu nor
  // runs the command.
  EXPECT_EQ(FocusOf(pFirst), pFirst->GetMenuItems()[3].m_pPanel);
  EXPECT_TRUE(Popup(1));
  EXPECT_EQ(CommandsSeen(), 0);
}

TEST_F(MenuBar, LeftAndRightKeysMoveBetweenMenusAndLevels) {
  ClickRootItem(0);
  // The index goes from 0 to 2 here, and the next key wraps it from 2 back to 0.
  Tap(VK_LEFT);  // the previous root menu, wrapping to the last
  EXPECT_EQ(m_pBar->GetMenuIndex(), 2);
  Tap(VK_RIGHT);  // Help's only item is a command: the next root menu
  EXPECT_EQ(m_pBar->GetMenuIndex(), 0);
  // The popup is fetched only now because both root menu switches replaced it; a pointer taken
  // earlier would refer to a closed one.
  MenuPanelWindow* pFirst = Popup(0);
  ASSERT_TRUE(pFirst);
  Tap(VK_DOWN);  // the separator cannot take the focus
  EXPECT_EQ(FocusOf(pFirst), pFirst->GetMenuItems()[2].m_pPanel);
  // The focused item has a submenu, so the key opens it instead of moving to the next root menu.
  Tap(VK_RIGHT);
  MenuPanelWindow* pSecond = Popup(1);
  ASSERT_TRUE(pSecond);
  EXPECT_EQ(GetForegroundWindow(), pSecond->m_hWnd);
  const HWND hSecond = pSecond->m_hWnd;
  Tap(VK_LEFT);  // the parent closes its child
  EXPECT_FALSE(IsWindow(hSecond));
  EXPECT_EQ(Popup(1), nullptr);
  // Only the submenu level was closed; the File menu itself stays open.
  EXPECT_EQ(m_pBar->GetMenuIndex(), 0);
  EXPECT_EQ(CommandsSeen(), 0);
}

TEST_F(MenuBar, LongTextsAreCutAndBadIndicesRefused) {
  HMENU hPopup = CreatePopupMenu();
  // With 300 characters the text exceeds both limits: root items keep 255 and popup items 127.
  const std::u16string sLong(300, u'x');
  AppendMenuW(hPopup, MF_STRING, 7, sLong.c_str());
  HMENU hMenu = CreateMenu();
  AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), sLong.c_str());
  ASSERT_EQ(m_pBar->SetMenu(hMenu), S_OK);
  ASSERT_EQ(m_pBar->GetMenuItems().size(), 1u);  // replaced, not appended
  EXPECT_EQ(m_pBar->GetMenuItems()[0].m_sText.GetLength(), 255);
  ASSERT_EQ(m_pBar->ShowMenuByIndex(0), S_OK);
  ASSERT_TRUE(Popup(0));
  EXPECT_EQ(Popup(0)->GetMenuItems()[0].m_sText.GetLength(), 127);
  EXPECT_EQ(m_pBar->ShowMenuByIndex(1), E_INVALIDARG);
  EXPECT_EQ(m_pBar->ShowMenuByIndex(-2), E_INVALIDARG);
  // Index -1 is valid and means that no menu is open; it closes the popup shown above, while -2 is
  // refused.
  EXPECT_EQ(m_pBar->ShowMenuByIndex(-1), S_OK);
  ASSERT_EQ(m_pBar->SetMenu(nullptr), S_OK);
  EXPECT_TRUE(m_pBar->GetMenuItems().empty());
  EXPECT_EQ(m_pBar->ShowMenuByIndex(0), E_INVALIDARG);
  // The bar has let go of the menu by now, so the test destroys it. DestroyMenu also destroys
  // hPopup, which is attached as its submenu.
  DestroyMenu(hMenu);
}

TEST_F(MenuBar, DestroyingTheBarWithPopupsOpenClosesThem) {
  ClickRootItem(0);
  HoverAt(ItemCenterOnScreen(Popup(0)->GetMenuItems()[2]));
  // The handles are taken while both levels are open, as the bar that could supply them is gone
  // when they are checked.
  const HWND hFirst = PopupWindow(0), hSecond = PopupWindow(1);
  ASSERT_TRUE(hFirst && hSecond);
  // Removing the bar ends the frame's hold on it and the reset ends the fixture's; both are needed
  // before it can be destroyed.
  ASSERT_EQ(m_pFrame->Remove(m_pBar.get()), S_OK);
  m_pBar.reset();
  EXPECT_FALSE(IsWindow(hFirst));
  EXPECT_FALSE(IsWindow(hSecond));
}

TEST_F(MenuBar, DestroyingTheWindowWithPopupsOpenTakesThemAlong) {
  ClickRootItem(0);
  HoverAt(ItemCenterOnScreen(Popup(0)->GetMenuItems()[2]));
  const HWND hFirst = PopupWindow(0), hSecond = PopupWindow(1);
  ASSERT_TRUE(hFirst && hSecond);
  ASSERT_TRUE(DestroyWindow(m_hWnd));
  EXPECT_FALSE(IsWindow(hFirst));
  EXPECT_FALSE(IsWindow(hSecond));
  // The bar outlives its window here, and closing its menus again must still succeed.
  EXPECT_EQ(m_pBar->ShowMenuByIndex(-1), S_OK);  // closing windows already gone
  m_pBar.reset();
}

TEST_F(MenuBar, EventsStopAtTheBar) {
  // The recorder sits on the bar's parent panel, so it would note a bubbling event of the listed
  // kinds that got past the bar.
  auto pRecorder = AddEventRecorder(m_pFramePanel, m_Journal, "frame", {PANEL_EVENT_STATE_CHANGED, 17});
  CPanelEvent command(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, m_pBar.get());
  EXPECT_EQ(m_pBar->NotifyEvent(&command), S_OK);
  ASSERT_EQ(m_pBar->SetState("pressed"), S_OK);
  EXPECT_TRUE(m_Journal->empty());
}

}  // namespace
