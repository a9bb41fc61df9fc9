// The list view in report style: columns, rows and sub-item texts, the
// selection, the notifications of mouse and keys in their order, deletion,
// scrolling and its face.

#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/controls/ListCtrl.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// A code without a case comes out as its signed number, so an unexpected notice still shows up in
// the failure text.
std::string CodeName(UINT code) {
  switch (code) {
    case NM_CLICK: return "NM_CLICK";
    case NM_DBLCLK: return "NM_DBLCLK";
    case NM_RCLICK: return "NM_RCLICK";
    case NM_RETURN: return "NM_RETURN";
    case LVN_ITEMCHANGED: return "LVN_ITEMCHANGED";
    case LVN_DELETEITEM: return "LVN_DELETEITEM";
    case LVN_DELETEALLITEMS: return "LVN_DELETEALLITEMS";
    default: return std::to_string(static_cast<int>(code));
  }
}

// Hosts a report list under a parent that turns the list's WM_NOTIFY messages into strings, in
// arrival order. A test acts, calls Take and compares; m_answer and m_onNotify set what the parent
// replies and does meanwhile.
class ListView : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_hParent = Top("Dlg", {100, 100, 600, 500});
    m_hList = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, nullptr,
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 10, 10, 300, 200,
                              m_hParent, reinterpret_cast<HMENU>(1004), nullptr, nullptr);
    m_list.Attach(m_hList);
    Log().On(m_hParent, [this](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* pResult) {
      if (msg != WM_NOTIFY) return false;
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr->hwndFrom != m_hList || hdr->idFrom != 1004) return false;
      // The structure behind lParam depends on the code: the mouse notices carry an
      // NMITEMACTIVATE, NM_RETURN is read no further than its header, and the rest are taken as
      // NMLISTVIEW.
      std::string entry = CodeName(hdr->code);
      if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK)
        entry += " " + std::to_string(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
      else if (hdr->code != NM_RETURN) {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        entry += " " + std::to_string(nm->iItem);
        // States print as numbers, LVIS_FOCUSED being 1 and LVIS_SELECTED 2: "LVN_ITEMCHANGED 1
        // 0>3" is row 1 gaining both.
        if (hdr->code == LVN_ITEMCHANGED)
          entry += " " + std::to_string(nm->uOldState) + ">" + std::to_string(nm->uNewState);
        if (hdr->code == LVN_DELETEITEM) entry += " data " + std::to_string(nm->lParam);
      }
      // Stored before the hook runs, because the hook may delete rows or destroy the list, and the
      // notices this sends come back through this handler and must follow in order.
      m_notes.push_back(entry);
      *pResult = m_answer;
      if (m_onNotify) m_onNotify(hdr->code);
      return true;
    });
  }
  // Needs a list without rows, as the new indexes are expected to count from 0. Columns are
  // inserted on each call, so a second Fill adds two more in front of those already there.
  void Fill(int nRows) {
    m_list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120);
    m_list.InsertColumn(1, u"Value", LVCFMT_LEFT, 100);
    for (int i = 0; i < nRows; ++i) {
      // Names run from rowA to rowZ and then start over: row 39 is rowN, as 39 % 26 is 13.
      std::u16string name = u"row" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
      EXPECT_EQ(m_list.InsertItem(m_list.GetItemCount(), name.c_str()), i);
      m_list.SetItemText(i, 1, u"v");
    }
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  }
  // A client point of the list in screen coordinates: the row's middle.
  POINT RowPoint(int nRow, int x = 20) {
    // The left field names the wanted part of the row on the way in and is overwritten by the
    // answer. After Fill, x 20 lies in column 0 (0 to 120) and x 150 in column 1 (120 to 220).
    RECT rc{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(m_hList, LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    POINT pt{x, (rc.top + rc.bottom) / 2};
    ClientToScreen(m_hList, &pt);
    return pt;
  }
  // Pumps first, so that queued input has produced its notices before they are copied and emptied
  // for the next comparison.
  std::vector<std::string> Take() {
    Pump();
    auto out = m_notes;
    m_notes.clear();
    return out;
  }

  HWND m_hParent = nullptr;
  HWND m_hList = nullptr;
  CListCtrl m_list;
  std::vector<std::string> m_notes;
  // The parent's reply to the recorded notices; TRUE to LVN_DELETEALLITEMS keeps the
  // LVN_DELETEITEM notices from being sent.
  LRESULT m_answer = 0;
  // Runs inside the notification, while the list is still in the middle of the action that sent
  // it.
  std::function<void(UINT)> m_onNotify;
};

TEST_F(ListView, ColumnsRowsAndSubItemTexts) {
  ASSERT_NE(m_hList, nullptr);
  EXPECT_EQ(m_list.InsertColumn(0, u"Name", LVCFMT_LEFT, 200), 0);
  EXPECT_EQ(m_list.InsertColumn(5, u"State", LVCFMT_LEFT, 100), 1);  // past the end: appended
  EXPECT_EQ(m_list.GetColumnWidth(0), 200);
  EXPECT_EQ(m_list.GetColumnWidth(1), 100);
  EXPECT_EQ(m_list.InsertItem(0, u"first"), 0);
  EXPECT_EQ(m_list.InsertItem(7, u"second"), 1);  // past the end: appended
  EXPECT_TRUE(m_list.SetItemText(1, 1, u"on"));
  EXPECT_EQ(m_list.GetItemText(1, 0), CStringW(u"second"));
  EXPECT_EQ(m_list.GetItemText(1, 1), CStringW(u"on"));
  EXPECT_EQ(m_list.GetItemText(0, 1), CStringW(u""));
  std::u16string longText(1500, u'w');  // longer than the wrapper's first buffer
  EXPECT_TRUE(m_list.SetItemText(0, 1, longText.c_str()));
  EXPECT_EQ(m_list.GetItemText(0, 1), CStringW(longText.c_str()));
  m_list.SetItemText(0, 1, u"");
  // Rows and sub-items that do not exist are refused.
  struct Bad {
    // With two rows and two columns the valid indexes are 0 and 1, so 2 is the first one past the
    // end in either direction.
    int nItem, nSubItem;
  } bad[] = {{2, 0}, {-1, 0}, {0, 2}, {0, -1}};
  for (const auto& b : bad) EXPECT_FALSE(m_list.SetItemText(b.nItem, b.nSubItem, u"x")) << b.nItem << "," << b.nSubItem;
  // A null structure pointer is refused with -1 and adds nothing: the row count below is still 2.
  EXPECT_EQ(SendMessageW(m_hList, LVM_INSERTCOLUMNW, 0, 0), -1);
  EXPECT_EQ(SendMessageW(m_hList, LVM_INSERTITEMW, 0, 0), -1);
  EXPECT_EQ(m_list.GetItemCount(), 2);
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
  EXPECT_TRUE(m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  // The search begins after the given index: -1 takes in row 0, while starting at 1 skips the
  // selected row itself.
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(m_list.GetNextItem(1, LVNI_SELECTED), -1);
  EXPECT_EQ(m_list.GetExtendedStyle(), 0u);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  EXPECT_EQ(m_list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
}

TEST_F(ListView, MouseNotificationsInOrder) {
  Fill(3);
  Take();
  // The cases build on one another: each starts with the selection and focus the one before left,
  // so their order matters.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
    int selected;
  } cases[] = {
      {"click row 1", [&] { hl::Click(RowPoint(1).x, RowPoint(1).y); }, {"LVN_ITEMCHANGED 1 0>3", "NM_CLICK 1"}, 1},
      {"click row 1 in column 1 (full-row select)",
       [&] { hl::Click(RowPoint(1, 150).x, RowPoint(1).y); },
       {"NM_CLICK 1"},
       1},
      {"double-click row 2",
       [&] {
         // The first click moves both state bits from row 1 to row 2 ahead of its NM_CLICK; the
         // second changes no state and adds just NM_DBLCLK.
         hl::Click(RowPoint(2).x, RowPoint(2).y);
         hl::Click(RowPoint(2).x, RowPoint(2).y);
       },
       {"LVN_ITEMCHANGED 1 3>0", "LVN_ITEMCHANGED 2 0>3", "NM_CLICK 2", "NM_DBLCLK 2"},
       2},
      {"double-click below the rows",
       [&] {
         // A click on no row drops the selection but leaves the focus, hence 3>1. Row 2 keeps that
         // focus bit until the right click below takes it away with 1>0.
         hl::Click(RowPoint(2).x, RowPoint(2).y + 100);
         hl::Click(RowPoint(2).x, RowPoint(2).y + 100);
       },
       {"LVN_ITEMCHANGED 2 3>1", "NM_CLICK -1", "NM_DBLCLK -1"},
       -1},
      {"right-click row 0",
       [&] { hl::Click(RowPoint(0).x, RowPoint(0).y, 1); },
       {"LVN_ITEMCHANGED 0 0>3", "LVN_ITEMCHANGED 2 1>0", "NM_RCLICK 0"},
       0},
  };
  for (const auto& c : cases) {
    hl::AdvanceClock(1000);  // no earlier click pairs with this one
    c.act();
    EXPECT_EQ(Take(), c.expected) << c.what;
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), c.selected) << c.what;
  }
  EXPECT_EQ(GetFocus(), m_hList);
}

TEST_F(ListView, WithoutFullRowSelectOnlyTheFirstColumnHits) {
  Fill(2);
  m_list.SetExtendedStyle(0);
  Take();
  // x 150 is in column 1, which without the style counts as no row: the click reports -1 and
  // selects nothing.
  hl::Click(RowPoint(1, 150).x, RowPoint(1).y);
  EXPECT_EQ(Take(), (std::vector<std::string>{"NM_CLICK -1"}));
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(ListView, DeleteAllItemsAnnouncesEveryRowUnlessTheParentDeclines) {
  Fill(2);
  // Gives row 1 data of its own, so that its delete notice can be told from row 0's. The item is
  // static because its address is used after the lambda has returned.
  SendMessageW(m_hList, LVM_SETITEMW, 0, [] {
    static LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = 1;
    item.lParam = 42;
    return reinterpret_cast<LPARAM>(&item);
  }());
  Take();
  EXPECT_TRUE(m_list.DeleteAllItems());
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"LVN_DELETEALLITEMS -1", "LVN_DELETEITEM 0 data 0", "LVN_DELETEITEM 1 data 42"}));
  EXPECT_EQ(m_list.GetItemCount(), 0);
  Fill(1);
  Take();
  m_answer = TRUE;  // no LVN_DELETEITEM wanted
  m_list.DeleteAllItems();
  EXPECT_EQ(Take(), (std::vector<std::string>{"LVN_DELETEALLITEMS -1"}));
  EXPECT_EQ(m_list.GetItemCount(), 0);
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
}

// The parent rebuilds the rows in its NM_DBLCLK, or destroys the list: the
// list carries on with what is left.
TEST_F(ListView, TheParentMayChangeOrDestroyTheListInANotification) {
  Fill(3);
  // Empties the list while it is still handling the second click of the pair.
  m_onNotify = [&](UINT code) {
    if (code == NM_DBLCLK) m_list.DeleteAllItems();
  };
  hl::Click(RowPoint(1).x, RowPoint(1).y);
  hl::Click(RowPoint(1).x, RowPoint(1).y);
  Pump();
  EXPECT_EQ(m_list.GetItemCount(), 0);
  Fill(3);
  // The click on row 2 changes its state, and the window is destroyed within that notice, before
  // the list has finished with the click.
  m_onNotify = [&](UINT code) {
    if (code == LVN_ITEMCHANGED) DestroyWindow(m_hList);
  };
  hl::AdvanceClock(1000);
  hl::Click(RowPoint(2).x, RowPoint(2).y);
  Pump();
  EXPECT_FALSE(IsWindow(m_hList));
}

TEST_F(ListView, KeysMoveTheSelectionAndScrollItIntoView) {
  Fill(40);
  SetFocus(m_hList);
  Take();
  int page = static_cast<int>(SendMessageW(m_hList, LVM_GETCOUNTPERPAGE, 0, 0));
  // The cases need a page shorter than the 40 rows, so that End has to scroll.
  ASSERT_GT(page, 3);
  ASSERT_LT(page, 40);
  // A chain again: the first Down selects row 0 because nothing was selected. End puts row 39 at
  // the bottom, so the top is 40 - page; Up to 38 stays in view and scrolls nothing. Page Down
  // from row 0 stops at the last row in view, page - 1.
  struct Case {
    UINT key;
    int selected;
    int top;
  } cases[] = {{VK_DOWN, 0, 0},        {VK_DOWN, 1, 0}, {VK_END, 39, 40 - page},
               {VK_UP, 38, 40 - page}, {VK_HOME, 0, 0}, {VK_NEXT, page - 1, 0}};
  for (const auto& c : cases) {
    hl::KeyDown(c.key);
    hl::KeyUp(c.key);
    Pump();
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), c.selected) << c.key;
    EXPECT_EQ(SendMessageW(m_hList, LVM_GETTOPINDEX, 0, 0), c.top) << c.key;
  }
  Take();
  hl::KeyDown(VK_RETURN);
  EXPECT_EQ(Take(), (std::vector<std::string>{"NM_RETURN"}));
  EXPECT_EQ(SendMessageW(m_hList, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListView, TheWheelAndTheScrollBarScroll) {
  Fill(40);
  RECT rc;
  GetClientRect(m_hList, &rc);
  POINT down{rc.right - 5, rc.bottom - 5};  // the bar's down arrow, inside the edge
  ClientToScreen(m_hList, &down);
  hl::Click(down.x, down.y);
  Pump();
  EXPECT_EQ(SendMessageW(m_hList, LVM_GETTOPINDEX, 0, 0), 1);
  hl::MouseMove(RowPoint(3).x, RowPoint(3).y);
  // One notch down scrolls three rows: 1 + 3 = 4.
  hl::Wheel(-WHEEL_DELTA);
  Pump();
  EXPECT_EQ(SendMessageW(m_hList, LVM_GETTOPINDEX, 0, 0), 4);
  // Ten notches up ask for more rows than lie above, and the top stops at 0.
  hl::Wheel(10 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(SendMessageW(m_hList, LVM_GETTOPINDEX, 0, 0), 0);
  EXPECT_TRUE(m_list.EnsureVisible(30, FALSE));
  EXPECT_GT(SendMessageW(m_hList, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListView, TheFaceShowsHeaderRowsAndTheSelection) {
  Fill(3);
  SetFocus(m_hList);
  m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Pump();
  auto face = hl::SnapshotWindow(m_hList);
  // A COLORREF has red in its lowest byte, the snapshot's pixels have blue there, so the bytes are
  // swapped round. The masks below drop the pixel's top byte before comparing.
  auto word = [](int sys) {
    COLORREF c = GetSysColor(sys);
    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
  };
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(m_hList, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  int y = (row.top + row.bottom) / 2;
  // Column 1 covers x 120 to 220, so 200 tests that the highlight spans the full row and 250 that
  // it ends with the columns.
  EXPECT_EQ(face.At(200, y) & 0xFFFFFFu, word(COLOR_HIGHLIGHT));  // column 1 of the selected row
  EXPECT_EQ(face.At(200, row.bottom + 2) & 0xFFFFFFu, word(COLOR_WINDOW));
  EXPECT_EQ(face.At(60, 4) & 0xFFFFFFu, word(COLOR_BTNFACE));  // the header
  EXPECT_EQ(face.At(250, y) & 0xFFFFFFu, word(COLOR_WINDOW));  // past the columns
  // The middle of row 2, half a row height below row 1: if row 1 ran from 40 to 56, this would be
  // 64.
  int ink = 0, y2 = row.bottom + (row.bottom - row.top) / 2;
  // Counts the pixels across column 0 that differ from the background.
  for (int x = 0; x < 120; ++x) ink += (face.At(x, y2) & 0xFFFFFFu) != word(COLOR_WINDOW);
  EXPECT_GT(ink, 0);  // the text of row 2
}

}  // namespace
}  // namespace kiv::test
