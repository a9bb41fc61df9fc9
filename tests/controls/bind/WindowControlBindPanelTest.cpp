/*
 * Tests a panel that keeps a native child window in step with itself: its place, visibility,
 * enable flag and keyboard focus. The fixture nests the panel in a parent inside the frame,
 * attaches the frame to a host window, then binds a child whose procedure is ChildProc. Binding
 * puts another procedure over ChildProc, so a test can tell who answered WM_GETDLGCODE: 0 comes
 * from ChildProc, 0x87 from the panel's procedure. The window procedures record into globals,
 * which are reset before they are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "controls/IKivUIWindowControlBindPanel.h"
#include "controls/bind/KivUIWindowControlBindPanel.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Panel::CKivUIPanelHelper;
using Kiv::UX::UI::Panel::CKivUIWindowControlBindPanel;
using Kiv::UX::UI::Panel::IKivUIWindowControlBindPanel;

// The bound window's own procedure: records the keys that reach it and
// answers WM_GETDLGCODE with 0.
std::vector<WPARAM> g_Keys;
LRESULT CALLBACK ChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_KEYDOWN) g_Keys.push_back(wParam);
  if (uMsg == WM_GETDLGCODE) return 0;
  // DefWindowProcW does not move the focus on a click, so the window asks for it itself; the click
  // test depends on this.
  if (uMsg == WM_LBUTTONDOWN) SetFocus(hWnd);
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// A later subclasser over the bind panel's procedure.
WNDPROC g_pfnBelowLater = nullptr;
int g_nLaterCalls = 0;
LRESULT CALLBACK LaterProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ++g_nLaterCalls;
  // The saved value goes through CallWindowProcW because SetWindowLongPtrW may return a handle
  // instead of a function address, which cannot be called directly.
  return CallWindowProcW(g_pfnBelowLater, hWnd, uMsg, wParam, lParam);
}

HWND CreateChild(HWND hParent) {
  // The class is registered once per process, since registering the same name again would fail;
  // the static keeps the outcome for later calls.
  static const bool bRegistered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = u"KivBindTestChild";
    return RegisterClassExW(&wc) != 0;
  }();
  EXPECT_TRUE(bRegistered);
  return CreateWindowExW(0, u"KivBindTestChild", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hParent, nullptr, nullptr,
                         nullptr);
}

// The window's rectangle in hParent's client coordinates: GetWindowRect gives screen coordinates,
// and mapping from a null window converts the two corners as two points.
RECT ChildRect(HWND hChild, HWND hParent) {
  RECT rc;
  GetWindowRect(hChild, &rc);
  MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

// A parent at (100, 50) under the frame holding the bind panel at (10, 20),
// and a button before and after it in the key-focus order.
class BindPanel : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    // The list outlives a fixture, so keys recorded by an earlier test are dropped here.
    g_Keys.clear();
    m_pBefore = AddButton({0, 0, 40, 20});
    ASSERT_EQ(m_pRoot->CreatePanel(0, "CKivUIPanel", nullptr, &m_pParent), S_OK);
    const RECT rcParent = {100, 50, 300, 200};
    m_pParent->SetRect(&rcParent);
    ASSERT_EQ(m_pFramePanel->Add(m_pParent), S_OK);
    m_pBind =
        CreateControl<IKivUIWindowControlBindPanel>(m_pRoot, "CKivUIWindowControlBindPanel", "bind", {10, 20, 90, 50});
    ASSERT_TRUE(m_pBind);
    ASSERT_EQ(m_pParent->Add(m_pBind), S_OK);
    m_pAfter = AddButton({0, 210, 40, 230});
    Attach();
    m_hChild = CreateChild(m_hWnd);
    ASSERT_EQ(m_pBind->SetWindow(m_hChild), S_OK);
  }
  void TearDown() override {
    // ADestroyedWindowIsForgotten has already destroyed the child, so the handle is checked first.
    if (IsWindow(m_hChild)) DestroyWindow(m_hChild);
    ControlFrameTest::TearDown();
  }
  CKivUIWindowControlBindPanel* Bind() { return dynamic_cast<CKivUIWindowControlBindPanel*>(m_pBind.get()); }
  // Null when no panel holds the key focus.
  PanelPtr KeyFocus() {
    PanelPtr pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return pFocus;
  }

  std::shared_ptr<IKivUIButton> m_pBefore, m_pAfter;
  PanelPtr m_pParent;
  std::shared_ptr<IKivUIWindowControlBindPanel> m_pBind;
  HWND m_hChild = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Offsets add up through the parent: 100 + 10 and 50 + 20 give the corner (110, 70), and the
// panel's size of 80 by 30 gives (190, 100).
TEST_F(BindPanel, TheWindowFollowsThePanelsPlace) {
  EXPECT_TRUE(SameRect(ChildRect(m_hChild, m_hWnd), {110, 70, 190, 100}));
  struct SCase {
    const char* psName;
    PanelPtr pMoved;
    RECT rcNew;
    RECT rcWindow;
  };
  const SIZE szMin = {0, 0}, szMax = {60, 1000};
  // New limits leave the present width of 80 alone: the first case still expects 110 - 30 = 80.
  // The clamp shows when the second case asks for 190 and gets 60, so the right edge is 30 + 60 =
  // 90. That case also builds on the parent position set by the first, so their order matters.
  ASSERT_EQ(m_pBind->SetMinMaxSize(&szMin, &szMax), S_OK);
  const SCase cases[] = {
      {"ancestor moves", m_pParent, {20, 30, 220, 180}, {30, 50, 110, 80}},
      {"panel resizes, clamped", m_pBind, {10, 20, 200, 40}, {30, 50, 90, 70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psName);
    ASSERT_EQ(c.pMoved->SetRect(&c.rcNew), S_OK);
    EXPECT_TRUE(SameRect(ChildRect(m_hChild, m_hWnd), c.rcWindow));
  }
}

TEST_F(BindPanel, TheWindowIsShownAndHiddenWithoutActivation) {
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pBefore), S_OK);
  ASSERT_EQ(m_pParent->SetVisible(false), S_OK);
  EXPECT_FALSE(IsWindowVisible(m_hChild));
  ASSERT_EQ(m_pParent->SetVisible(true), S_OK);
  EXPECT_TRUE(IsWindowVisible(m_hChild));
  // Showing the child again must not pull the system focus away from the host window.
  EXPECT_EQ(GetFocus(), m_hWnd);
  ASSERT_EQ(m_pBind->SetVisible(false), S_OK);
  EXPECT_FALSE(IsWindowVisible(m_hChild));
  // Shown directly, the window is now out of step with a panel flag that is already false.
  ShowWindow(m_hChild, SW_SHOWNA);
  ASSERT_EQ(m_pBind->SetVisible(false), S_OK);  // the same flag again still brings the window in line
  EXPECT_FALSE(IsWindowVisible(m_hChild));
}

TEST_F(BindPanel, TheWindowFollowsOnlyThePanelsOwnEnableFlag) {
  ASSERT_EQ(m_pParent->SetEnable(false), S_OK);
  EXPECT_TRUE(IsWindowEnabled(m_hChild));
  ASSERT_EQ(m_pParent->SetEnable(true), S_OK);
  ASSERT_EQ(m_pBind->SetEnable(false), S_OK);
  EXPECT_FALSE(IsWindowEnabled(m_hChild));
  ASSERT_EQ(m_pBind->SetEnable(true), S_OK);
  EXPECT_TRUE(IsWindowEnabled(m_hChild));
}

TEST_F(BindPanel, DetachingRestoresTheProcedureAndLeavesTheWindowAlone) {
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hChild, GWLP_WNDPROC)), &ChildProc);
  ASSERT_EQ(m_pBind->SetWindow(nullptr), S_OK);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hChild, GWLP_WNDPROC)), &ChildProc);
  EXPECT_EQ(SendMessageW(m_hChild, WM_GETDLGCODE, 0, 0), 0);
  // After the release the parent's move no longer carries the window along.
  const RECT rcMoved = {0, 0, 50, 50};
  ASSERT_EQ(m_pParent->SetRect(&rcMoved), S_OK);
  EXPECT_TRUE(SameRect(ChildRect(m_hChild, m_hWnd), {110, 70, 190, 100}));
}

// A procedure installed over the panel's stays in the chain when the panel
// lets go; its messages then go straight to the window's own procedure.
TEST_F(BindPanel, DetachingKeepsALaterSubclasser) {
  // The value saved is the panel's procedure, which LaterProc goes on calling; putting ChildProc
  // straight back would cut LaterProc out of the chain.
  g_pfnBelowLater =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_hChild, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterProc)));
  ASSERT_EQ(m_pBind->SetWindow(nullptr), S_OK);
  ASSERT_EQ(m_pParent->Remove(m_pBind.get()), S_OK);
  // With the panel out of the tree and the fixture's reference dropped, the message below has to
  // be answered without its help.
  m_pBind.reset();
  g_nLaterCalls = 0;
  EXPECT_EQ(SendMessageW(m_hChild, WM_GETDLGCODE, 0, 0), 0);
  EXPECT_EQ(g_nLaterCalls, 1);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hChild, GWLP_WNDPROC)), &LaterProc);
}

// Once the window has died no call reaches its handle.
TEST_F(BindPanel, ADestroyedWindowIsForgotten) {
  // DestroyWindow sends the window its last messages before it returns, so the panel can drop the
  // handle by the next line.
  DestroyWindow(m_hChild);
  EXPECT_EQ(Bind()->GetBoundWindow(), nullptr);
  const RECT rcMoved = {0, 0, 50, 50};
  EXPECT_EQ(m_pParent->SetRect(&rcMoved), S_OK);
  EXPECT_EQ(m_pBind->SetEnable(false), S_OK);
  EXPECT_EQ(m_pBind->SetWindow(nullptr), S_OK);
}

TEST_F(BindPanel, WmGetDlgCodeAnswersForTheWindow) { EXPECT_EQ(SendMessageW(m_hChild, WM_GETDLGCODE, 0, 0), 0x87); }

TEST_F(BindPanel, TabAndShiftTabLeaveTheWindowAndComeBack) {
  struct SCase {
    const char* psName;
    bool bShift;
    PanelPtr pExpected;
  };
  PanelPtr pNext, pPrev;
  ASSERT_EQ(CKivUIPanelHelper::FindNextKeyEventReceivablePanel(m_pFrame.get(), m_pBind.get(), &pNext), S_OK);
  ASSERT_EQ(CKivUIPanelHelper::FindPrevKeyEventReceivablePanel(m_pFrame.get(), m_pBind.get(), &pPrev), S_OK);
  // If both directions led to the same panel, the cases could not tell Tab from Shift+Tab.
  ASSERT_NE(pNext, pPrev);
  const SCase cases[] = {{"tab", false, pNext}, {"shift+tab", true, pPrev}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psName);
    ASSERT_EQ(m_pFrame->SetKeyFocus(m_pBind), S_OK);  // tabbing onto the panel gives the window the focus
    EXPECT_EQ(GetFocus(), m_hChild);
    EXPECT_EQ(KeyFocus(), m_pBind);
    // The lock refuses this direct change, yet the Tab below still moves the key focus out.
    EXPECT_NE(m_pFrame->SetKeyFocus(m_pBefore), S_OK);  // locked
    g_Keys.clear();
    if (c.bShift) Key(VK_SHIFT, true);
    Key(VK_TAB, true);
    Key(VK_TAB, false);
    if (c.bShift) Key(VK_SHIFT, false);
    EXPECT_EQ(KeyFocus(), c.pExpected);
    EXPECT_EQ(GetFocus(), m_hWnd);
    EXPECT_FALSE(Bind()->HasWindowFocus());
    // Shift may reach the window, but Tab has to be taken before ChildProc sees it.
    for (const WPARAM nKey : g_Keys) EXPECT_NE(nKey, static_cast<WPARAM>(VK_TAB));
  }
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pBind), S_OK);
  g_Keys.clear();
  Key('A', true);
  Key('A', false);
  // ChildProc records WM_KEYDOWN alone, so pressing and releasing A leaves one entry.
  EXPECT_EQ(g_Keys, std::vector<WPARAM>{'A'});
}

// A click into the window takes the key focus and locks it there; the
// window's losing the system focus gives it up.
TEST_F(BindPanel, AClickIntoTheWindowTakesTheKeyFocusUntilTheWindowLosesTheFocus) {
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pBefore), S_OK);
  // The point lies inside the child's rectangle, (110, 70) to (190, 100).
  MoveTo(150, 85);
  Press();
  Release();
  EXPECT_EQ(GetFocus(), m_hChild);
  EXPECT_EQ(KeyFocus(), m_pBind);
  EXPECT_TRUE(Bind()->HasWindowFocus());
  EXPECT_NE(m_pFrame->SetKeyFocus(m_pAfter), S_OK);
  // This takes the focus from the child, which clears the key focus and lifts the lock, so the
  // other button can have it afterwards.
  SetFocus(m_hWnd);
  EXPECT_EQ(KeyFocus(), nullptr);
  EXPECT_FALSE(Bind()->HasWindowFocus());
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pAfter), S_OK);
}

}  // namespace
