#include "platform/Gdi.h"
#include "platform/controls/CommCtrl.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class ToolTip : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_hOwner = Top("Owner", {100, 100, 500, 400});
    m_hTip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hOwner, nullptr, nullptr, nullptr);
    m_Info = TOOLINFOW{};
    m_Info.cbSize = 48;
    m_Info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    m_Info.hwnd = m_hOwner;
    GetClientRect(m_hOwner, &m_Info.rect);
    m_sText = u"Open a file";
    m_Info.lpszText = m_sText.data();
  }
  std::u16string TipText() {
    WCHAR buf[80] = {};
    TOOLINFOW ti = m_Info;
    ti.lpszText = buf;
    SendMessageW(m_hTip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
    return buf;
  }
  // Sets the tool's text and sends it with the message, as the window frame
  // panel drives a tracked tool: the text changes with the panel under the
  // pointer, which may have none.
  void Send(UINT msg, WPARAM wParam, const char16_t* text) {
    m_sText = text;
    m_Info.lpszText = m_sText.data();
    SendMessageW(m_hTip, msg, wParam, reinterpret_cast<LPARAM>(&m_Info));
  }
  void Track(int x, int y) { SendMessageW(m_hTip, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }
  // Shown both by the window's state and by the backend's window.
  bool Shown() {
    Pump();
    bool mapped = hl::Shown(m_hTip).bMapped;
    EXPECT_EQ(mapped, IsWindowVisible(m_hTip) != FALSE);
    return mapped;
  }
  HWND m_hOwner = nullptr;
  HWND m_hTip = nullptr;
  TOOLINFOW m_Info{};
  std::u16string m_sText;
};

TEST_F(ToolTip, TracksAtAScreenPointWithoutTakingFocus) {
  ASSERT_NE(m_hTip, nullptr);
  HWND focus = GetFocus();
  HWND active = GetActiveWindow();
  EXPECT_TRUE(SendMessageW(m_hTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_Info)));
  EXPECT_EQ(SendMessageW(m_hTip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_FALSE(IsWindowVisible(m_hTip));
  SendMessageW(m_hTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_Info));
  SendMessageW(m_hTip, TTM_TRACKPOSITION, 0, MAKELPARAM(150, 174));
  EXPECT_TRUE(IsWindowVisible(m_hTip));
  RECT rc;
  GetWindowRect(m_hTip, &rc);
  EXPECT_EQ(rc.left, 150);
  EXPECT_EQ(rc.top, 174);
  EXPECT_GT(rc.right - rc.left, 0);
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_EQ(TipText(), u"Open a file");
  EXPECT_TRUE(SendMessageW(m_hTip, TTM_GETCURRENTTOOLW, 0, 0));
  Pump();
  auto face = hl::SnapshotWindow(m_hTip);
  COLORREF bk = GetSysColor(COLOR_INFOBK);
  uint32_t bkWord =
      (static_cast<uint32_t>(GetRValue(bk)) << 16) | (static_cast<uint32_t>(GetGValue(bk)) << 8) | GetBValue(bk);
  EXPECT_EQ(face.At(2, 2) & 0xFFFFFFu, bkWord);  // the margin
  int inked = 0;
  for (uint32_t px : face.pixels) inked += (px & 0xFFFFFFu) != bkWord;
  EXPECT_GT(inked, 2 * (face.nWidth + face.nHeight));  // more than the frame: the text
  // A click where the tip shows reaches the window below it.
  Log().Clear();
  hl::Click(160, 180);
  Pump();
  EXPECT_EQ(Table({WM_LBUTTONDOWN}), (std::vector<std::string>{"Owner:WM_LBUTTONDOWN"}));
  EXPECT_EQ(GetActiveWindow(), active);
}

TEST_F(ToolTip, NewTextResizesAndDeactivationHides) {
  SendMessageW(m_hTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_Info));
  SendMessageW(m_hTip, TTM_TRACKPOSITION, 0, MAKELPARAM(10, 20));
  SendMessageW(m_hTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_Info));
  RECT before;
  GetWindowRect(m_hTip, &before);
  m_sText = u"A much longer tip text";
  m_Info.lpszText = m_sText.data();
  SendMessageW(m_hTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&m_Info));
  EXPECT_EQ(TipText(), u"A much longer tip text");
  RECT after;
  GetWindowRect(m_hTip, &after);
  EXPECT_GT(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.left, 10);
  m_sText = u"changed by the caller";  // the tip keeps its own copy
  EXPECT_EQ(TipText(), u"A much longer tip text");
  SendMessageW(m_hTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_Info));
  EXPECT_FALSE(IsWindowVisible(m_hTip));
  EXPECT_FALSE(SendMessageW(m_hTip, TTM_GETCURRENTTOOLW, 0, 0));
  // The tip goes with its owner.
  DestroyWindow(m_hOwner);
  EXPECT_FALSE(IsWindow(m_hTip));
}

TEST_F(ToolTip, InitCommonControlsAndUnknownTools) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&icc));
  INITCOMMONCONTROLSEX bad{0, 0};
  EXPECT_FALSE(InitCommonControlsEx(&bad));
  TOOLINFOW other = m_Info;
  other.uId = 5;
  SendMessageW(m_hTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&other));
  EXPECT_FALSE(IsWindowVisible(m_hTip));  // no such tool
}

TEST_F(ToolTip, AToolWithoutTextShowsNothing) {
  Send(TTM_ADDTOOLW, 0, u"");
  Send(TTM_TRACKACTIVATE, TRUE, u"");
  Track(150, 174);
  EXPECT_FALSE(Shown());
  Send(TTM_UPDATETIPTEXTW, 0, u"Open a file");
  EXPECT_TRUE(Shown());
}

// Shown once, then moved onto a panel without a tip and along with the
// pointer: nothing stays on the screen, and the next tip shows again.
TEST_F(ToolTip, ATipWhoseTextGoesEmptyIsUnmapped) {
  Send(TTM_ADDTOOLW, 0, u"Open a file");
  Send(TTM_TRACKACTIVATE, TRUE, u"Open a file");
  Track(150, 174);
  ASSERT_TRUE(Shown());
  Send(TTM_UPDATETIPTEXTW, 0, u"");
  Send(TTM_TRACKACTIVATE, TRUE, u"");
  EXPECT_FALSE(Shown());
  for (int x : {160, 170, 180}) {
    Track(x, 174);
    EXPECT_FALSE(Shown());
  }
  Send(TTM_UPDATETIPTEXTW, 0, u"Save");
  EXPECT_TRUE(Shown());
  RECT rc;
  GetWindowRect(m_hTip, &rc);
  EXPECT_EQ(rc.left, 180);
  Send(TTM_TRACKACTIVATE, FALSE, u"Save");
  EXPECT_FALSE(Shown());
}

// Where the tip's window was put each time it was shown while hidden,
// recorded by a procedure put in front of the tip's own.
WNDPROC g_tipProc = nullptr;
std::vector<POINT> g_shownAt;
LRESULT CALLBACK RecordShowing(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGING && !IsWindowVisible(hwnd)) {
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (wp->flags & SWP_SHOWWINDOW) g_shownAt.push_back(POINT{wp->x, wp->y});
  }
  return CallWindowProcW(g_tipProc, hwnd, msg, wParam, lParam);
}

// The window frame panel activates its tip before it positions it: the tip
// is never shown at its last showing's point, which lies under the pointer
// that has since moved on. Activated without a new point, it shows at the
// last one once the messages in hand are handled.
TEST_F(ToolTip, ActivatedThenPositionedItFirstShowsAtTheNewPoint) {
  g_shownAt.clear();
  g_tipProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_hTip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordShowing)));
  Send(TTM_ADDTOOLW, 0, u"Open a file");
  for (POINT pt : {POINT{150, 174}, POINT{300, 320}}) {
    Send(TTM_TRACKACTIVATE, TRUE, u"Open a file");
    Track(pt.x, pt.y);
    EXPECT_TRUE(Shown());
    Send(TTM_TRACKACTIVATE, FALSE, u"Open a file");
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(g_shownAt, (std::vector<POINT>{{150, 174}, {300, 320}}));
  Send(TTM_TRACKACTIVATE, TRUE, u"Open a file");
  EXPECT_FALSE(IsWindowVisible(m_hTip));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(g_shownAt.back(), (POINT{300, 320}));
  // Positioned first, as the platform's documentation has it, it shows at once.
  Send(TTM_TRACKACTIVATE, FALSE, u"Open a file");
  Track(40, 50);
  Send(TTM_TRACKACTIVATE, TRUE, u"Open a file");
  EXPECT_TRUE(IsWindowVisible(m_hTip));
  EXPECT_EQ(g_shownAt.back(), (POINT{40, 50}));
  SetWindowLongPtrW(m_hTip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tipProc));
}

}  // namespace
}  // namespace kiv::test
