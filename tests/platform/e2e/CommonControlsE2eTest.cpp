// A list view, a tree view and a combo box in a real window, used with the
// real mouse and keyboard through the X server: the notifications reach the
// window, and screen captures show the controls drawn.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/ListCtrl.h"
#include "platform/controls/TreeCtrl.h"
#include "tests/e2e_support/ScreenCheck.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

constexpr int kList = 1004, kTree = 1011, kCombo = 1010;

// Puts the three controls in one real window and collects their notifications as text lines in
// m_notes. The tests act through the X server, then pump messages until the expected line, control
// state or screen content appears, because real input arrives some time after it is sent.
class CommonControlsE2eTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    m_dlg = Open(u"kiv-e2e-controls", RECT{80, 80, 720, 480});
    ASSERT_TRUE(m_dlg);
    On(m_dlg, [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == WM_NOTIFY) Note(reinterpret_cast<const NMHDR*>(lParam));
      if (msg == WM_COMMAND && LOWORD(wParam) == kCombo && HIWORD(wParam) == CBN_SELCHANGE)
        m_notes.push_back("combo CBN_SELCHANGE");
      return false;
    });
    m_list.Attach(Make(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE, kList, {10, 10, 310, 210}));
    m_tree.Attach(Make(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER, 0, kTree, {330, 10, 620, 210}));
    // For a combo box the height includes the dropped list, so most of these 160 pixels lie below
    // the closed field.
    m_combo.Attach(Make(WC_COMBOBOXW, CBS_DROPDOWNLIST, 0, kCombo, {10, 240, 210, 400}));
    ASSERT_TRUE(m_list.m_hWnd && m_tree.m_hWnd && m_combo.m_hWnd);
    m_list.InsertColumn(0, u"Name", LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, u"Value", LVCFMT_LEFT, 100);
    // Without full-row select a click in the Value column would not select the row.
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    for (const char16_t* name : {u"Visible", u"Enable", u"Rect"}) {
      int row = m_list.InsertItem(m_list.GetItemCount(), name);
      m_list.SetItemText(row, 1, u"true");
    }
    m_root = m_tree.InsertItem(u"WindowFrameRoot");
    // A placeholder child makes the root expandable; Note swaps it for the real children at the
    // first expansion.
    m_tree.InsertItem(u"...", m_root);
    for (const char16_t* s : {u"true", u"false"}) m_combo.AddString(s);
    m_combo.SetCurSel(0);
    ASSERT_NE(XWindowNamed("kiv-e2e-controls"), 0u);
    // Keys sent through the X server go to the window that has the focus, so no test may start
    // before this one has it.
    ASSERT_TRUE(e2e::PumpUntil([&] { return xi::FocusedWindow() == XWindowNamed("kiv-e2e-controls"); }));
  }
  // Takes edges in the client coordinates of m_dlg, which must already exist, and turns them into
  // the position and size CreateWindowExW wants.
  HWND Make(const char16_t* cls, DWORD style, DWORD exStyle, int id, RECT rc) {
    return CreateWindowExW(exStyle, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rc.left, rc.top,
                           rc.right - rc.left, rc.bottom - rc.top, m_dlg, reinterpret_cast<HMENU>(id), nullptr,
                           nullptr);
  }
  // The header is the first member of the larger notification structures, so the pointer may be
  // cast once the sender and code show which structure it is.
  void Note(const NMHDR* hdr) {
    if (hdr->idFrom == kList && hdr->code == NM_DBLCLK)
      m_notes.push_back("list NM_DBLCLK " + std::to_string(reinterpret_cast<const NMITEMACTIVATE*>(hdr)->iItem));
    if (hdr->idFrom != kTree) return;
    const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(hdr);
    // Sent before the branch opens, so children added here are already there when it is shown.
    if (hdr->code == TVN_ITEMEXPANDINGW) {
      m_notes.push_back("tree TVN_ITEMEXPANDING");
      HTREEITEM first = m_tree.GetChildItem(nm->itemNew.hItem);
      // The children are added only while the placeholder is still first, so a later expansion
      // does not add them twice.
      if (first && m_tree.GetItemText(first) == CStringW(u"...")) {
        m_tree.DeleteItem(first);
        m_tree.InsertItem(u"Button [ CKivUIButton ]", nm->itemNew.hItem);
        m_tree.InsertItem(u"Label [ CKivUILabel ]", nm->itemNew.hItem);
      }
    }
    if (hdr->code == TVN_SELCHANGEDW) m_notes.push_back("tree TVN_SELCHANGED " + Text(nm->itemNew.hItem));
  }
  std::string Text(HTREEITEM h) {
    CStringW s = m_tree.GetItemText(h);
    std::string out;
    // Keeps one byte of each character, which is exact only for ASCII labels such as the ones used
    // here.
    for (int i = 0; i < s.GetLength(); ++i) out.push_back(static_cast<char>(s[i]));
    return out;
  }
  // Searches all notes since SetUp and removes none, so a line that was already recorded satisfies
  // the wait at once.
  bool WaitForNote(const std::string& note) {
    return e2e::PumpUntil([&] { return std::find(m_notes.begin(), m_notes.end(), note) != m_notes.end(); });
  }
  // A client point of a control on the screen.
  static POINT OnScreen(HWND hwnd, POINT pt) {
    ClientToScreen(hwnd, &pt);
    return pt;
  }
  // Takes a screen point and presses the button only if the pointer could be moved there.
  static bool ClickAt(POINT pt, int nButton = 1) { return xi::MoveMouse(pt.x, pt.y) && xi::Click(nButton); }
  RECT ListRow(int nRow) {
    // The message reads the wanted part of the row from the left field, then overwrites the whole
    // rectangle with the answer.
    RECT rc{LVIR_BOUNDS, 0, 0, 0};
    m_list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  RECT TreeLabel(HTREEITEM h) {
    RECT rc{};
    // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle it will fill.
    // The TRUE passed with it asks for the label alone, not the full line.
    std::memcpy(&rc, &h, sizeof h);
    m_tree.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  // The highlight shows over most of the line below a rectangle's top edge on the screen.
  static bool Highlighted(const e2e::XwdImage& img, HWND hwnd, RECT rc) {
    POINT a = OnScreen(hwnd, POINT{rc.left, rc.top + 1});
    int hits = 0;
    for (int x = a.x; x < a.x + rc.right - rc.left; ++x) hits += img.At(x, a.y) == Xrgb(GetSysColor(COLOR_HIGHLIGHT));
    // Text drawn over the highlight hides some of it, so more than half is enough: a label 100
    // pixels wide needs 51 matches.
    return hits * 2 > rc.right - rc.left;
  }

  HWND m_dlg = nullptr;
  CListCtrl m_list;
  CTreeCtrl m_tree;
  CComboBox m_combo;
  HTREEITEM m_root = nullptr;
  // In order of arrival; the list grows for the whole test.
  std::vector<std::string> m_notes;
};

TEST_F(CommonControlsE2eTest, TheListSelectsAndDoubleClicksRows) {
  RECT row = ListRow(1);
  // The first column is 150 wide and the second 100, so x = 200 falls in the middle of the second.
  POINT pt = OnScreen(m_list, POINT{200, (row.top + row.bottom) / 2});  // column 1: full-row select
  ASSERT_TRUE(ClickAt(pt));
  ASSERT_TRUE(e2e::PumpUntil([&] { return m_list.GetNextItem(-1, LVNI_SELECTED) == 1; }));
  EXPECT_EQ(GetFocus(), m_list.m_hWnd);
  ASSERT_TRUE(xi::Click(1) && xi::Click(1));
  EXPECT_TRUE(WaitForNote("list NM_DBLCLK 1"));
  e2e::XwdImage shot;
  EXPECT_TRUE(
      e2e::WaitForScreen([&](const e2e::XwdImage& img) { return Highlighted(img, m_list, ListRow(1)); }, &shot));
  // Below the rows: a double click on empty space.
  POINT empty = OnScreen(m_list, POINT{60, ListRow(2).bottom + 40});
  ASSERT_TRUE(xi::MoveMouse(empty.x, empty.y));
  ASSERT_TRUE(xi::Click(1) && xi::Click(1));
  EXPECT_TRUE(WaitForNote("list NM_DBLCLK -1"));
  // A click below the rows clears the selection, and -1 means that no row matches.
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
  // The keys move the selection.
  ASSERT_TRUE(xi::Key("End"));
  // Three rows were inserted, so End lands on index 2.
  EXPECT_TRUE(e2e::PumpUntil([&] { return m_list.GetNextItem(-1, LVNI_SELECTED) == 2; }));
}

TEST_F(CommonControlsE2eTest, TheTreeExpandsWhenDoubleClickedAndFollowsTheKeys) {
  RECT label = TreeLabel(m_root);
  // Five pixels into the label, so the click hits the text and not the expand button to its left.
  POINT pt = OnScreen(m_tree, POINT{label.left + 5, (label.top + label.bottom) / 2});
  ASSERT_TRUE(xi::MoveMouse(pt.x, pt.y));
  ASSERT_TRUE(xi::Click(1) && xi::Click(1));
  EXPECT_TRUE(WaitForNote("tree TVN_SELCHANGED WindowFrameRoot"));
  EXPECT_TRUE(WaitForNote("tree TVN_ITEMEXPANDING"));
  // The notification precedes the change of state, so the expanded flag is awaited separately.
  ASSERT_TRUE(e2e::PumpUntil([&] { return m_tree.GetItemState(m_root, TVIS_EXPANDED) != 0; }));
  // Fetched after the expansion, because Note has deleted the child that was there before.
  HTREEITEM button = m_tree.GetChildItem(m_root);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Text(button), "Button [ CKivUIButton ]");
  ASSERT_TRUE(xi::Key("Down"));
  EXPECT_TRUE(WaitForNote("tree TVN_SELCHANGED Button [ CKivUIButton ]"));
  ASSERT_TRUE(xi::Key("Down"));
  EXPECT_TRUE(WaitForNote("tree TVN_SELCHANGED Label [ CKivUILabel ]"));
  HTREEITEM second = m_tree.GetNextSiblingItem(button);
  e2e::XwdImage shot;
  EXPECT_TRUE(
      e2e::WaitForScreen([&](const e2e::XwdImage& img) { return Highlighted(img, m_tree, TreeLabel(second)); }, &shot));
  // The children's labels were drawn: ink left of the highlight's row, on the first child.
  RECT first = TreeLabel(button);
  // The second child holds the highlight by now, so the first one is drawn as plain text on the
  // window colour.
  POINT a = OnScreen(m_tree, POINT{first.left, first.top});
  int ink = 0;
  // Counts the pixels in the label's rectangle that differ from the background; an undrawn label
  // would give none.
  for (int y = a.y; y < a.y + first.bottom - first.top; ++y)
    for (int x = a.x; x < a.x + first.right - first.left; ++x) ink += shot.At(x, y) != Xrgb(GetSysColor(COLOR_WINDOW));
  EXPECT_GT(ink, 20);
}

TEST_F(CommonControlsE2eTest, TheComboDropsItsListAsAPopupAndTakesTheChoice) {
  RECT field;
  GetWindowRect(m_combo, &field);
  ASSERT_TRUE(ClickAt(POINT{field.left + 20, (field.top + field.bottom) / 2}));
  ASSERT_TRUE(e2e::PumpUntil([&] { return m_combo.GetDroppedState() != FALSE; }));
  // Four pixels below the field lies the dropped list, a window of its own; had it not opened,
  // this point would belong to the dialog.
  HWND list = WindowFromPoint(POINT{field.left + 20, field.bottom + 4});
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list, m_dlg);
  RECT rcList;
  GetWindowRect(list, &rcList);
  // The open list shows on the screen below the field, its first item highlighted.
  e2e::XwdImage shot;
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) {
        return img.At(rcList.left + 4, rcList.top + 4) == Xrgb(GetSysColor(COLOR_HIGHLIGHT));
      },
      &shot));
  // Takes off a one-pixel border at top and bottom and shares the rest between two items: a list
  // 42 high gives 20 each.
  int itemHeight = (rcList.bottom - rcList.top - 2) / 2;
  // Aims at the middle of the second item: with a height of 20 that is 1 + 20 + 10 = 31 pixels
  // below the top of the list.
  ASSERT_TRUE(ClickAt(POINT{rcList.left + 20, rcList.top + 1 + itemHeight + itemHeight / 2}));
  EXPECT_TRUE(WaitForNote("combo CBN_SELCHANGE"));
  EXPECT_EQ(m_combo.GetCurSel(), 1);
  // The list may close after the choice is announced, so this is awaited and not read once.
  EXPECT_TRUE(e2e::PumpUntil([&] { return m_combo.GetDroppedState() == FALSE; }));
  CStringW text;
  m_combo.GetWindowText(text);
  EXPECT_EQ(text, CStringW(u"false"));
  // The keyboard opens it again and chooses the first item.
  ASSERT_TRUE(xi::Key("F4"));
  ASSERT_TRUE(e2e::PumpUntil([&] { return m_combo.GetDroppedState() != FALSE; }));
  // The selection stands at index 1 after the mouse choice, so one Up reaches index 0, and Return
  // accepts it and closes the list.
  ASSERT_TRUE(xi::Key("Up"));
  ASSERT_TRUE(xi::Key("Return"));
  EXPECT_TRUE(e2e::PumpUntil([&] { return m_combo.GetCurSel() == 0 && !m_combo.GetDroppedState(); }));
}

}  // namespace
}  // namespace kiv::test
