#include "platform/controls/CommCtrl.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = platform::headless;

// A tracked tool as the window frame panel drives it: the text changes with
// the panel under the pointer, which may have none.
class ToolTipText : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_hOwner = Top("Owner", {100, 100, 500, 400});
    m_hTip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hOwner, nullptr, nullptr, nullptr);
    m_Info.cbSize = sizeof(m_Info);
    m_Info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    m_Info.hwnd = m_hOwner;
    GetClientRect(m_hOwner, &m_Info.rect);
  }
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

TEST_F(ToolTipText, AToolWithoutTextShowsNothing) {
  Send(TTM_ADDTOOLW, 0, u"");
  Send(TTM_TRACKACTIVATE, TRUE, u"");
  Track(150, 174);
  EXPECT_FALSE(Shown());
  Send(TTM_UPDATETIPTEXTW, 0, u"Open a file");
  EXPECT_TRUE(Shown());
}

// Shown once, then moved onto a panel without a tip and along with the
// pointer: nothing stays on the screen, and the next tip shows again.
TEST_F(ToolTipText, ATipWhoseTextGoesEmptyIsUnmapped) {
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

}  // namespace
}  // namespace kiv::test
