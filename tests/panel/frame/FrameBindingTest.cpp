// Attaching and detaching a window, sizing and centring it, and the message
// map: what the frame takes and what goes on to the window's own procedure.
#include <gtest/gtest.h>

#include "panel/IKivUIMenuBar.h"
#include "platform/Atl.h"
#include "platform/Menu.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// Binds a frame to a host window, mostly through SetWindow or the fixture's Attach, and then looks
// at the result from both sides. The journal holds binding events and menu bar calls in one
// sequence, so it shows their order as well as their number. The spy list holds what reached the
// host window's own procedure, which tells a message the frame took from one it passed on. Tests
// that need another kind of window replace m_hWnd while the frame is still detached.
const std::vector<int> kBindingEvents = {PANEL_EVENT_WINDOW_FRAME_INITIALIZED, PANEL_EVENT_WINDOW_FRAME_UNINITIALIZED};

// A menu bar that records the menu it is handed.
class CTestMenuBar : public CKivUIPanelT<IKivUIMenuBar> {
 public:
  // Takes the journal that the event recorder also writes to, so a SetMenu call can be ordered
  // against the frame's events.
  CTestMenuBar(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, Journal journal)
      : CKivUIPanelT(std::move(pSystemObject), nPanelId), m_Journal(std::move(journal)) {}
  const char* GetClassName() override { return "CTestMenuBar"; }
  HRESULT SetMenu(HMENU hMenu) override {
    m_Journal->push_back("bar:SetMenu");
    m_hMenu = hMenu;
    return S_OK;
  }
  HRESULT SetMenuItemImage(const char*, const char*, const char*, const char*) override { return S_OK; }
  HRESULT SetTextColorName(const char*) override { return S_OK; }
  const char* GetTextColorName() override { return ""; }
  // Stays null until SetMenu is called and is not cleared on detach, so it tells what was handed
  // over, not what is current.
  HMENU m_hMenu = nullptr;

 private:
  Journal m_Journal;
};

// A procedure installed over the frame's, which passes everything on.
class CLaterSubclass : public ATL::CWindowImpl<CLaterSubclass> {
 public:
  BEGIN_MSG_MAP(CLaterSubclass)
  MESSAGE_HANDLER(WM_USER, OnUser)
  END_MSG_MAP()
  LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    ++m_nSeen;
    // Clearing bHandled makes ATL call the procedure that was installed before this one. Without
    // it WM_USER would end here and the spy would not see it.
    bHandled = FALSE;
    return 0;
  }
  int m_nSeen = 0;
};

class FrameBinding : public FrameTest {
 protected:
  HMENU MakeMenu() {
    HMENU hMenu = CreateMenu();
    AppendMenuW(hMenu, MF_STRING, 100, u"&File");
    return hMenu;
  }
  // A host window with a menu in place of the fixture's.
  void UseWindowWithMenu(HMENU hMenu) {
    // The frame must be detached here, or destroying the window would raise its detach event.
    DestroyWindow(m_hWnd);
    m_hWnd = CreateHostWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 320, 240}, hMenu);
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(m_hWnd);
  }
  // Tells whether the frame's procedure is still in the chain: it answers this message itself with
  // 0x87 and does not pass it on.
  bool FrameSeesMessages() { return Send(WM_GETDLGCODE) == 0x87; }
};

TEST_F(FrameBinding, AttachHandsTheMenuToTheMenuBarAndDetachGivesEverythingBack) {
  const HMENU hMenu = MakeMenu();
  UseWindowWithMenu(hMenu);
  auto pBar = std::make_shared<CTestMenuBar>(m_pRoot, m_pRoot->RegisterPanelName("main.manu"), m_Journal);
  ASSERT_EQ(m_pFrame->Add(pBar), S_OK);
  auto pChild = AddProbe(m_pFramePanel, "child", {0, 0, 10, 10});
  AddEventRecorder(m_pFramePanel, m_Journal, "frame", kBindingEvents);

  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  EXPECT_EQ(m_pFrame->GetWindow(), m_hWnd);
  // 12 is the attach event and 13 the detach event. The menu is handed over before 12 is raised,
  // so a listener of that event finds the bar already filled.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"bar:SetMenu", "frame:12"}));
  EXPECT_EQ(pBar->m_hMenu, hMenu);
  EXPECT_EQ(GetMenu(m_hWnd), nullptr);
  // Measured after the attach, because taking the menu off the window changes its client area. No
  // resize was asked for, yet the frame takes on the client size.
  RECT rcClient, rcInner;
  GetClientRect(m_hWnd, &rcClient);
  m_pFrame->GetRect(&rcInner);
  EXPECT_TRUE(EqualRect(&rcClient, &rcInner));
  EXPECT_TRUE(FrameSeesMessages());

  // A procedure installed after the frame's stays when the frame leaves.
  CLaterSubclass later;
  ASSERT_TRUE(later.SubclassWindow(m_hWnd));
  ASSERT_EQ(m_pFrame->SetKeyFocus(pChild), S_OK);
  // Drops what the attach and the focus change recorded, so that the next check sees the detach
  // alone.
  m_Journal->clear();

  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_EQ(m_pFrame->GetWindow(), nullptr);
  // No second bar:SetMenu appears: the window gets its menu back without the bar being called, and
  // the bar keeps the old handle.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"frame:13"}));
  EXPECT_EQ(GetMenu(m_hWnd), hMenu);
  EXPECT_FALSE(FrameSeesMessages());
  // Travels from the later procedure straight to the host's, which shows that the chain still
  // holds after the frame has dropped out from its middle.
  Send(WM_USER);
  EXPECT_EQ(later.m_nSeen, 1);
  EXPECT_TRUE(SpySaw(WM_USER));
  // The key focus outlives the window.
  PanelPtr pFocus;
  m_pFrame->GetKeyFocus(&pFocus);
  EXPECT_EQ(pFocus, pChild);
  // The object is local while the window belongs to the fixture, so it has to leave the chain
  // before it goes out of scope.
  later.UnsubclassWindow();
}

TEST_F(FrameBinding, WithoutAMenuBarNamedMainManuTheMenuStays) {
  struct Case {
    const char* psWhat;
    bool bPanel;  // a plain panel named "main.manu"
  };
  for (const Case& c : {Case{"no such panel", false}, Case{"a plain panel", true}}) {
    SCOPED_TRACE(c.psWhat);
    const HMENU hMenu = MakeMenu();
    UseWindowWithMenu(hMenu);
    PanelPtr pPanel;
    // The name alone is not enough: a panel that is no menu bar must leave the menu on the window.
    // The pointer is kept so that the panel can be removed at the end of the round.
    if (c.bPanel) m_pFrame->Add(pPanel = MakePanel(m_pRoot, "main.manu"));
    ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
    EXPECT_EQ(GetMenu(m_hWnd), hMenu);
    ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
    EXPECT_EQ(GetMenu(m_hWnd), hMenu);
    if (pPanel) m_pFrame->Remove(pPanel.get());
  }
}

TEST_F(FrameBinding, SetWindowDetachesFirstEvenFromTheSameWindow) {
  AddEventRecorder(m_pFramePanel, m_Journal, "frame", kBindingEvents);
  EXPECT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);  // detached already: nothing happens
  EXPECT_TRUE(m_Journal->empty());
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  // The first call gives 12, the second gives 13 and then 12. A shortcut for an unchanged handle
  // would leave only the first entry.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"frame:12", "frame:13", "frame:12"}));
  EXPECT_TRUE(FrameSeesMessages());
}

TEST_F(FrameBinding, AHandleThatNamesNoWindowIsRefused) {
  const HWND hGone = m_hWnd;
  DestroyWindow(hGone);
  CLogCapture capture;
  EXPECT_EQ(m_pFrame->SetWindow(hGone, false, false), E_INVALIDARG);
  EXPECT_EQ(m_pFrame->GetWindow(), nullptr);
  ASSERT_EQ(Records(capture).size(), 1u);
  // The logged code is E_INVALIDARG, the same value that SetWindow returns.
  EXPECT_EQ(Records(capture)[0].sMessage, "SubclassWindow() failed.[0x80070057]");
}

TEST_F(FrameBinding, ResizeKeepsThePositionAndGivesTheClientAreaTheDefinitionsSize) {
  DestroyWindow(m_hWnd);
  // The corner lies away from the origin, so a position that was kept can be told from one reset
  // to 0, 0.
  m_hWnd = CreateHostWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {30, 40, 230, 140});
  const RECT rcDefinition = {0, 0, 400, 300};
  m_pFrame->SetRect(&rcDefinition);  // detached: the inner panel takes it as it is
  // The second argument asks for the resize and the third for the centring, which is left off here
  // so that the corner stays.
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, true, false), S_OK);
  RECT rcWindow, rcClient, rcPanel;
  GetWindowRect(m_hWnd, &rcWindow);
  GetClientRect(m_hWnd, &rcClient);
  m_pFrame->GetRect(&rcPanel);
  EXPECT_EQ(rcWindow.left, 30);
  EXPECT_EQ(rcWindow.top, 40);
  EXPECT_EQ(rcClient.right, 400);
  EXPECT_EQ(rcClient.bottom, 300);
  EXPECT_TRUE(EqualRect(&rcPanel, &rcDefinition));  // through WM_SIZE

  // Attached, SetRect sets the client size and ignores the position.
  const RECT rcWanted = {5, 5, 105, 55};
  // Only the extent counts: 105 - 5 = 100 wide and 55 - 5 = 50 high, while the corner stays at 30
  // and not 5.
  ASSERT_EQ(m_pFrame->SetRect(&rcWanted), S_OK);
  GetWindowRect(m_hWnd, &rcWindow);
  GetClientRect(m_hWnd, &rcClient);
  EXPECT_EQ(rcWindow.left, 30);
  EXPECT_EQ(rcClient.right, 100);
  EXPECT_EQ(rcClient.bottom, 50);
}

TEST_F(FrameBinding, CentringUsesTheNearestWorkAreaAndDropsAnOddRemainder) {
  // A borderless 400 x 300 window on the work area (100, 50)-(1101, 851):
  // x = 100 + (1001 - 400) / 2 = 400, y = 50 + (801 - 300) / 2 = 300.
  hl::SetWorkArea({100, 50, 1101, 851});
  const RECT rcDefinition = {0, 0, 400, 300};
  m_pFrame->SetRect(&rcDefinition);
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, true, true), S_OK);
  RECT rcWindow;
  GetWindowRect(m_hWnd, &rcWindow);
  // Both divisions leave a remainder: 601 / 2 gives 300 and 501 / 2 gives 250. Rounding up would
  // put the corner at 401, 301.
  const RECT rcExpected = {400, 300, 800, 600};
  EXPECT_TRUE(EqualRect(&rcWindow, &rcExpected))
      << rcWindow.left << "," << rcWindow.top << "," << rcWindow.right << "," << rcWindow.bottom;
}

TEST_F(FrameBinding, MessagesTheFrameTakesAndMessagesItPassesOn) {
  AddProbe(m_pFramePanel, "child", {0, 0, 100, 100});
  Attach();
  // WM_NCHITTEST carries screen coordinates, unlike the mouse messages in the table, so both
  // points are converted first.
  POINT ptScreen = {50, 50};
  ClientToScreen(m_hWnd, &ptScreen);
  POINT ptOutside = {-5, -5};
  ClientToScreen(m_hWnd, &ptOutside);
  MINMAXINFO info{};
  struct Case {
    const char* psName;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    bool bPassedOn;
    // A negative value means that the result is not checked, only whether the message was passed
    // on.
    LRESULT lExpected;
  };
  // The order matters. The first WM_MOUSELEAVE comes before any mouse move and is passed on; the
  // WM_MOUSEMOVE after it starts the tracking, so the second WM_MOUSELEAVE is taken. The two
  // WM_TIMER rows differ only in the id, by which the frame tells its panels' timers from others.
  const Case cases[] = {
      {"WM_SIZE", WM_SIZE, 0, MAKELPARAM(320, 240), true, 0},
      {"WM_MOUSELEAVE untracked", WM_MOUSELEAVE, 0, 0, true, 0},
      {"WM_MOUSEMOVE not handled", WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), true, 0},
      {"WM_MOUSELEAVE tracked", WM_MOUSELEAVE, 0, 0, false, 0},
      {"WM_LBUTTONDOWN not handled", WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5), true, 0},
      {"WM_RBUTTONUP not handled", WM_RBUTTONUP, 0, MAKELPARAM(5, 5), true, 0},
      {"WM_ERASEBKGND", WM_ERASEBKGND, 0, 0, false, 1},
      {"WM_GETMINMAXINFO", WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), false, 0},
      {"WM_TIMER of a panel timer", WM_TIMER, 0x20005, 0, false, 0},
      {"WM_TIMER of another owner", WM_TIMER, 7, 0, true, 0},
      {"WM_KEYDOWN", WM_KEYDOWN, 'A', 0, true, 0},
      {"WM_KEYUP", WM_KEYUP, 'A', 0, true, 0},
      {"WM_SETFOCUS", WM_SETFOCUS, 0, 0, false, 0},
      {"WM_KILLFOCUS", WM_KILLFOCUS, 0, 0, false, 0},
      {"WM_GETDLGCODE", WM_GETDLGCODE, 0, 0, false, 0x87},
      {"WM_COMMAND", WM_COMMAND, 100, 0, true, 0},
      {"WM_ACTIVATEAPP", WM_ACTIVATEAPP, TRUE, 0, true, 0},
      {"WM_ACTIVATE", WM_ACTIVATE, WA_ACTIVE, 0, true, 0},
      {"WM_NCHITTEST on a surface", WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y), false, HTCLIENT},
      {"WM_NCHITTEST outside the client area", WM_NCHITTEST, 0, MAKELPARAM(ptOutside.x, ptOutside.y), true, -1},
      {"a message outside the map", WM_USER + 5, 0, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.psName);
    // Cleared for each row, or a message seen in an earlier row, such as the first WM_MOUSELEAVE,
    // would count for a later one.
    SpyMessages().clear();
    const LRESULT lResult = Send(c.uMsg, c.wParam, c.lParam);
    EXPECT_EQ(SpySaw(c.uMsg), c.bPassedOn);
    if (c.lExpected >= 0) {
      EXPECT_EQ(lResult, c.lExpected);
    }
  }
}

TEST_F(FrameBinding, DestroyingTheWindowDetachesAfterItsOwnProcedureRan) {
  AddEventRecorder(m_pFramePanel, m_Journal, "frame", kBindingEvents);
  Attach();
  auto pCallback = AddRecorder(m_pFramePanel, nullptr, "order");
  // Asks the spy at the moment of the event, since after DestroyWindow returns the order could no
  // longer be told.
  pCallback->m_OnEvent = [this](CPanelEvent* pEvent) {
    if (pEvent->m_nId == PANEL_EVENT_WINDOW_FRAME_UNINITIALIZED)
      m_Journal->push_back(SpySaw(WM_DESTROY) ? "after" : "before");
  };
  DestroyWindow(m_hWnd);
  EXPECT_EQ(m_pFrame->GetWindow(), nullptr);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"frame:13", "after"}));
}

TEST_F(FrameBinding, ReleasingTheFrameGivesTheWindowBack) {
  Attach();
  ASSERT_TRUE(FrameSeesMessages());
  // SetWindow(nullptr) is not called here, so the release itself has to take the frame's procedure
  // off. Both fixture pointers are dropped before the check so that neither keeps the frame alive.
  m_pFrame.reset();
  m_pFramePanel.reset();
  EXPECT_FALSE(FrameSeesMessages());
  EXPECT_TRUE(IsWindow(m_hWnd));
}

TEST_F(FrameBinding, ActivationRaisesItsEventsOnlyForTheThreeStates) {
  Attach();
  std::vector<int> states;
  auto pCallback = AddEventRecorder(m_pFramePanel, m_Journal, "frame", kBindingEvents);
  // Collects both kinds of event in one list; 100 and 101 keep application activation apart from
  // the window states.
  pCallback->m_OnEvent = [&states](CPanelEvent* pEvent) {
    if (pEvent->m_nId == PANEL_EVENT_ACTIVE) states.push_back(static_cast<CPanelEvent_Active*>(pEvent)->m_nActiveState);
    if (pEvent->m_nId == PANEL_EVENT_ACTIVATE_APP)
      states.push_back(static_cast<CPanelEvent_ActivateApp*>(pEvent)->m_bActivate ? 100 : 101);
  };
  Send(WM_ACTIVATE, WA_ACTIVE);
  Send(WM_ACTIVATE, WA_CLICKACTIVE);
  Send(WM_ACTIVATE, WA_INACTIVE);
  Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1));  // being minimised: nothing
  Send(WM_ACTIVATEAPP, TRUE);
  Send(WM_ACTIVATEAPP, FALSE);
  // The event has its own numbering, not that of the WA_ constants: WA_ACTIVE arrives as 0,
  // WA_CLICKACTIVE as 1 and WA_INACTIVE as 2. Six messages give five entries, because the
  // minimised one is dropped.
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 100, 101}));
}

TEST_F(FrameBinding, CommandsOfChildWindowsAreReflectedToThem) {
  Attach();
  // Messages to a child of this class land in the same spy list as the host's, so one list shows
  // the order across both windows.
  const HWND hChild = CreateWindowExW(0, u"KivFrameTestHost", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hWnd, nullptr,
                                      nullptr, nullptr);
  SpyMessages().clear();
  Send(WM_COMMAND, MAKEWPARAM(0x1000, 0x300), reinterpret_cast<LPARAM>(hChild));
  const auto& messages = SpyMessages();
  ASSERT_EQ(messages.size(), 2u);  // the reflection to the child, then the host's own WM_COMMAND
  // The reflection has a message number of its own but carries wParam and lParam unchanged, so the
  // child can read the notification as its parent would.
  EXPECT_EQ(messages[0].uMsg, g_nCommandReflectionMessage);
  EXPECT_EQ(messages[0].wParam, MAKEWPARAM(0x1000, 0x300));
  EXPECT_EQ(messages[0].lParam, reinterpret_cast<LPARAM>(hChild));
  EXPECT_EQ(messages[1].uMsg, static_cast<UINT>(WM_COMMAND));
}

TEST_F(FrameBinding, TrackSizeLimitsComeFromThePanelsSizeLimits) {
  DestroyWindow(m_hWnd);
  m_hWnd = CreateHostWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 640, 480});
  const SIZE szMin = {200, 100}, szMax = {800, 600};
  m_pFrame->SetMinMaxSize(&szMin, &szMax);
  Attach();
  MINMAXINFO info{};
  Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The minimum is a client size, so the expected track size is 200 x 100 grown by the borders and
  // caption of this window style, without a menu.
  RECT rcAdjusted = {0, 0, 200, 100};
  AdjustWindowRectEx(&rcAdjusted, WS_OVERLAPPEDWINDOW | WS_VISIBLE, FALSE, 0);
  EXPECT_EQ(info.ptMinTrackSize.x, rcAdjusted.right - rcAdjusted.left);
  EXPECT_EQ(info.ptMinTrackSize.y, rcAdjusted.bottom - rcAdjusted.top);
  // Guards the two checks above, which would also hold if the adjustment added nothing.
  EXPECT_GT(info.ptMinTrackSize.x, 200);
  EXPECT_EQ(info.ptMaxTrackSize.x, 800);  // the client size, unadjusted
  EXPECT_EQ(info.ptMaxTrackSize.y, 600);
}

TEST_F(FrameBinding, NonClientHitCodesFollowTheSurfaceTypeUnderThePoint) {
  auto pPanel = AddProbe(m_pFramePanel, "panel", {0, 0, 100, 100});
  Attach();
  POINT pt = {50, 50};
  ClientToScreen(m_hWnd, &pt);
  const struct {
    int nSurfaceType;
    LRESULT lHitCode;
  } cases[] = {{SURFACETYPE_SURFACE, HTCLIENT},
               {SURFACETYPE_BORDER_BOTTOM_LEFT, HTBOTTOMLEFT},
               {SURFACETYPE_BORDER_TOP_RIGHT, HTTOPRIGHT},
               {SURFACETYPE_BORDER_RIGHT, HTRIGHT},
               {SURFACETYPE_SIZE_BOX, HTSIZE},
               {SURFACETYPE_TITLE_BAR, HTCAPTION}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSurfaceType);
    pPanel->SetSurfaceType(c.nSurfaceType);
    SpyMessages().clear();
    EXPECT_EQ(Send(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), c.lHitCode);
    EXPECT_FALSE(SpySaw(WM_NCHITTEST));
  }
  // Where nothing has a surface, the window's own procedure decides.
  pPanel->SetSurfaceType(SURFACETYPE_NONE);
  // The point lies on the frame as well as on the panel, so both must lose their surface before
  // the message is passed on.
  m_pFrame->SetSurfaceType(SURFACETYPE_NONE);
  SpyMessages().clear();
  Send(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(SpySaw(WM_NCHITTEST));
}

}  // namespace
}  // namespace kiv::test
