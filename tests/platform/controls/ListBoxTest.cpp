/*
 * Drives a list box through messages and through simulated mouse and keyboard input, and checks
 * its rows, selection, scrolling and the notices its parent gets. Make builds a parent and a
 * six-row list and then clears the log, so Notices reports what the test itself caused. The input
 * test pumps the message queue before it reads results, since clicks and keys are handled there.
 */
#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class ListBox : public WinTest {
 protected:
  HWND Make(DWORD style) {
    parent = Top("P", {0, 0, 300, 300});
    HWND h = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 60, parent,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
    for (const char16_t* s : {u"pear", u"Apple", u"fig", u"banana", u"kiwi", u"lime"})
      SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    Log().Clear();
    return h;
  }
  std::u16string Row(HWND h, int i) {
    char16_t buf[32] = {0};
    SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  std::vector<WORD> Notices() {
    std::vector<WORD> codes;
    // The low word of wParam is the control id, the high word the notice code.
    for (const auto& r : Log().Of(WM_COMMAND))
      if (r.hwnd == parent && LOWORD(r.wParam) == 7) codes.push_back(HIWORD(r.wParam));
    return codes;
  }
  HWND parent = nullptr;
};

TEST_F(ListBox, SortedRowsSelectionAndFind) {
  HWND h = Make(LBS_SORT | LBS_NOTIFY);
  EXPECT_EQ(SendMessageW(h, LB_GETCOUNT, 0, 0), 6);
  EXPECT_EQ(Row(h, 0), u"Apple");
  EXPECT_EQ(Row(h, 5), u"pear");
  EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), LB_ERR);
  // Sorted, the rows are Apple, banana, fig, kiwi, lime, pear; starting at -1 searches from row 0,
  // and KIWI matches kiwi at 3 without regard to case.
  EXPECT_EQ(SendMessageW(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"KIWI")), 3);
  EXPECT_EQ(SendMessageW(h, LB_SETCURSEL, 4, 0), 4);
  EXPECT_TRUE(Notices().empty());  // a selection by message notifies nobody
  SendMessageW(h, LB_DELETESTRING, 0, 0);
  // Removing row 0 moves the selected lime from 4 to 3.
  EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessageW(h, LB_GETTEXT, 99, reinterpret_cast<LPARAM>(u"")), LB_ERR);
  SendMessageW(h, LB_SETITEMDATA, 1, 42);
  EXPECT_EQ(SendMessageW(h, LB_GETITEMDATA, 1, 0), 42);
}

TEST_F(ListBox, ClicksKeysAndDoubleClicksNotifyTheParentAndScroll) {
  HWND h = Make(LBS_NOTIFY);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  hl::Click(origin.x + 20, origin.y + 4);
  Pump();
  EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetFocus(), h);
  hl::KeyDown(VK_END);
  Pump();
  EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 5);
  EXPECT_GT(SendMessageW(h, LB_GETTOPINDEX, 0, 0), 0);  // scrolled to keep the last row in view
  hl::KeyDown(VK_HOME);
  Pump();
  EXPECT_EQ(SendMessageW(h, LB_GETTOPINDEX, 0, 0), 0);
  hl::Click(origin.x + 20, origin.y + 4);
  hl::Click(origin.x + 20, origin.y + 4);
  Pump();
  // The first click, End and Home account for the three LBN_SELCHANGE; the closing clicks hit row
  // 0, already selected, and add LBN_DBLCLK alone.
  EXPECT_EQ(Notices(), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
}

}  // namespace
}  // namespace kiv::test
