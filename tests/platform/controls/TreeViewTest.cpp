// The tree view: items under parents with their data, the queries, lazy
// expansion through TVN_ITEMEXPANDING, deletion announcing every item, the
// selection by mouse and keys, NM_RCLICK, scrolling and its face.

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/controls/TreeCtrl.h"
#include "tests/platform/support/TextTestUtil.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// Hosts a tree under a parent that turns the tree's notices into readable strings, in arrival
// order. Add remembers a name for each handle it gets, so expectations can speak of items by name;
// a test acts, calls Take and compares. m_answer and m_onNotify set what the parent replies and
// does during a notice.
class TreeView : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_hParent = Top("Dlg", {100, 100, 600, 500});
    m_hTree = CreateWindowExW(
        0, WC_TREEVIEWW, nullptr,
        WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 10, 10,
        240, 200, m_hParent, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    m_tree.Attach(m_hTree);
    Log().On(m_hParent, [this](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* pResult) {
      // Noted and then passed over by the next line, so the message is recorded without being
      // answered here.
      if (msg == WM_CONTEXTMENU) m_notes.push_back("WM_CONTEXTMENU");
      if (msg != WM_NOTIFY) return false;
      // The header comes first in NMTREEVIEWW, so sender and code can be read for any notice;
      // Describe touches the other fields for the TVN codes alone.
      const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(lParam);
      if (nm->hdr.hwndFrom != m_hTree || nm->hdr.idFrom != 1011) return false;
      // Described before the hook runs, so that notices caused by the hook, such as a DELETE
      // during an EXPANDING, come after this one.
      m_notes.push_back(Describe(nm));
      *pResult = m_answer;
      if (m_onNotify) m_onNotify(nm);
      return true;
    });
  }
  // Looks in m_names, not in the tree, so a deleted item keeps its name and a changed label does
  // not alter it. A null handle reads "-", and a handle that Add did not record reads as an empty
  // name.
  std::string Name(HTREEITEM h) { return h ? m_names[h] : "-"; }
  // Expansion notices carry their item in itemNew and deletions in itemOld, while a selection
  // change uses both. The number after "by" is the cause: 0 unknown, 1 mouse, 2 keyboard.
  std::string Describe(const NMTREEVIEWW* nm) {
    switch (nm->hdr.code) {
      case TVN_ITEMEXPANDINGW:
      case TVN_ITEMEXPANDEDW:
        return std::string(nm->hdr.code == TVN_ITEMEXPANDINGW ? "EXPANDING " : "EXPANDED ") + Name(nm->itemNew.hItem) +
               (nm->action == TVE_EXPAND ? " +" : " -");
      case TVN_SELCHANGINGW:
      case TVN_SELCHANGEDW:
        return std::string(nm->hdr.code == TVN_SELCHANGINGW ? "SELCHANGING " : "SELCHANGED ") +
               Name(nm->itemOld.hItem) + ">" + Name(nm->itemNew.hItem) + " by " + std::to_string(nm->action);
      case TVN_DELETEITEMW: return "DELETE " + Name(nm->itemOld.hItem) + " " + std::to_string(nm->itemOld.lParam);
      case NM_RCLICK: return "NM_RCLICK";
      case NM_DBLCLK: return "NM_DBLCLK";
      default: return std::to_string(static_cast<int>(nm->hdr.code));
    }
  }
  // Widens the name character by character, which suits the plain ASCII names used here. A refused
  // insertion returns null and records no name.
  HTREEITEM Add(const std::string& name, HTREEITEM parent = TVI_ROOT, LPARAM data = 0, HTREEITEM after = TVI_LAST) {
    std::u16string text(name.begin(), name.end());
    HTREEITEM h = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, text.c_str(), 0, 0, 0, 0, data, parent, after);
    if (h) m_names[h] = name;
    return h;
  }
  // Walks the sibling chain from the first child; a null parent gives the items at the top level.
  std::vector<std::string> Children(HTREEITEM parent) {
    std::vector<std::string> out;
    for (HTREEITEM h = m_tree.GetChildItem(parent); h; h = m_tree.GetNextSiblingItem(h)) out.push_back(Name(h));
    return out;
  }
  // Pumps first, so that queued input has produced its notices before they are copied and emptied.
  std::vector<std::string> Take() {
    Pump();
    auto out = m_notes;
    m_notes.clear();
    return out;
  }
  // A screen point dx pixels inside the label's left edge, at half its height. It fails the test
  // for an item that has no place among the rows, such as one under a closed parent.
  POINT LabelPoint(HTREEITEM h, int dx = 3) {
    RECT rc{};
    // TVM_GETITEMRECT takes the item's handle in the first bytes of the same RECT it fills in. The
    // handle has to be copied in again before each request, since the answer overwrites it.
    std::memcpy(&rc, &h, sizeof h);
    EXPECT_TRUE(SendMessageW(m_hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc))) << Name(h);
    POINT pt{rc.left + dx, (rc.top + rc.bottom) / 2};
    ClientToScreen(m_hTree, &pt);
    return pt;
  }

  HWND m_hParent = nullptr;
  HWND m_hTree = nullptr;
  CTreeCtrl m_tree;
  // Entries outlive their items, which lets a delete notice be named and lets a test ask after
  // items that are gone.
  std::map<HTREEITEM, std::string> m_names;
  std::vector<std::string> m_notes;
  // The reply to the recorded notices: TRUE refuses an expansion or a selection change, and after
  // NM_RCLICK it stops the context menu message.
  LRESULT m_answer = 0;
  // Runs inside the notification, so a test can change the tree while the tree is still at work.
  std::function<void(const NMTREEVIEWW*)> m_onNotify;
};

TEST_F(TreeView, ItemsUnderParentsAndTheirQueries) {
  ASSERT_NE(m_hTree, nullptr);
  HTREEITEM root = Add("root", TVI_ROOT, 7);
  HTREEITEM b = Add("b", root, 2);
  // Added after b but placed first; c then names b as the sibling to follow, which gives a, b, c.
  HTREEITEM a = Add("a", root, 1, TVI_FIRST);
  HTREEITEM c = Add("c", root, 3, b);
  Add("b1", b, 21);
  EXPECT_EQ(Children(root), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Children(nullptr), (std::vector<std::string>{"root"}));
  EXPECT_EQ(m_tree.GetRootItem(), root);
  EXPECT_EQ(m_tree.GetParentItem(c), root);
  EXPECT_EQ(m_tree.GetParentItem(root), nullptr);
  EXPECT_EQ(m_tree.GetPrevSiblingItem(b), a);
  EXPECT_EQ(m_tree.GetItemData(c), 3u);
  EXPECT_EQ(m_tree.GetItemText(b), CStringW(u"b"));
  std::u16string longText(1500, u'w');  // longer than the wrapper's first buffer
  // Inserted past Add, so it has no entry in m_names; it goes again before the count of five
  // below.
  HTREEITEM wide = m_tree.InsertItem(longText.c_str(), b);
  EXPECT_EQ(m_tree.GetItemText(wide), CStringW(longText.c_str()));
  m_tree.DeleteItem(wide);
  EXPECT_TRUE(m_tree.ItemHasChildren(b));
  EXPECT_FALSE(m_tree.ItemHasChildren(a));
  EXPECT_EQ(m_tree.GetCount(), 5u);
  EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
  // Unknown parents and siblings are refused; a deleted item's handle stays dead.
  EXPECT_EQ(Add("x", reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(999999))), nullptr);
  EXPECT_EQ(Add("y", root, 0, reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(999999))), nullptr);
  EXPECT_TRUE(m_tree.DeleteItem(a));
  // The dead handle fails softly in the three queries: FALSE, data 0 and no sibling.
  EXPECT_FALSE(m_tree.DeleteItem(a));
  EXPECT_EQ(m_tree.GetItemData(a), 0u);
  EXPECT_EQ(m_tree.GetNextSiblingItem(a), nullptr);
  EXPECT_EQ(m_tree.GetCount(), 4u);
}

// TVI_SORT places an item among its siblings alphabetically, without regard
// to case; one equal to some of them goes after them.
TEST_F(TreeView, SortedInsertionIgnoresCaseAndKeepsEqualItemsInOrder) {
  // In the second case "a" equals the "A" already there and goes after it, as "B" does after "b".
  // The underscore's code lies between the capitals and the small letters, so comparing in
  // capitals would put it behind them; it is expected in front.
  const struct {
    const char* name;
    std::vector<std::string> inserted, want;
  } cases[] = {
      {"both cases", {"m", "B", "x", "a"}, {"a", "B", "m", "x"}},
      {"equal but for case", {"b", "A", "a", "B"}, {"A", "a", "b", "B"}},
      {"a prefix first", {"ab", "AB", "A"}, {"A", "ab", "AB"}},
      {"an underscore before the letters", {"_", "a", "Z"}, {"_", "a", "Z"}},
  };
  for (const auto& c : cases) {
    // A parent for each case keeps the items of one from sorting among those of another.
    HTREEITEM parent = Add(c.name);
    for (const std::string& s : c.inserted) Add(s, parent, 0, TVI_SORT);
    EXPECT_EQ(Children(parent), c.want) << c.name;
  }
}

// The parent fills an item when it opens: the placeholder child goes and
// the real children come, inside TVN_ITEMEXPANDING.
TEST_F(TreeView, ExpansionLetsTheParentFillTheChildrenFirst) {
  HTREEITEM root = Add("root");
  Add("...", root);
  int fills = 0;
  // Fills once: after that the first child is no longer the placeholder and the hook returns
  // early. It stays set to the end of the test and also passes over "fresh", whose child is "x".
  m_onNotify = [&](const NMTREEVIEWW* nm) {
    if (nm->hdr.code != TVN_ITEMEXPANDINGW || nm->action != TVE_EXPAND) return;
    HTREEITEM first = m_tree.GetChildItem(nm->itemNew.hItem);
    if (!first || Name(first) != "...") return;
    ++fills;
    // Deleting here puts the DELETE notice between EXPANDING and EXPANDED, and leaves the item
    // without children for a moment while it is being opened.
    m_tree.DeleteItem(first);
    Add("p1", nm->itemNew.hItem);
    Add("p2", nm->itemNew.hItem);
  };
  EXPECT_TRUE(m_tree.Expand(root, TVE_EXPAND));
  EXPECT_EQ(Take(), (std::vector<std::string>{"EXPANDING root +", "DELETE ... 0", "EXPANDED root +"}));
  EXPECT_EQ(Children(root), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_TRUE(m_tree.GetItemState(root, TVIS_EXPANDED));
  EXPECT_FALSE(m_tree.Expand(root, TVE_EXPAND));  // already open
  // After the first time TVM_EXPAND is quiet; the user's clicks are not.
  EXPECT_TRUE(m_tree.Expand(root, TVE_COLLAPSE));
  EXPECT_TRUE(m_tree.Expand(root, TVE_EXPAND));
  EXPECT_TRUE(Take().empty());
  // Closed without a notice, so that the click on the button has something to open and the notes
  // hold the click's doing alone.
  m_tree.Expand(root, TVE_COLLAPSE);
  RECT button{};
  std::memcpy(&button, &root, sizeof root);
  SendMessageW(m_hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&button));
  POINT pt{button.left - 11, (button.top + button.bottom) / 2};  // the button left of the label
  ClientToScreen(m_hTree, &pt);
  hl::Click(pt.x, pt.y);
  EXPECT_EQ(Take(), (std::vector<std::string>{"EXPANDING root +", "EXPANDED root +"}));
  // The item has been opened three times by now, but filled at the first.
  EXPECT_EQ(fills, 1);
  // The parent may refuse; an item without children does not open.
  HTREEITEM fresh = Add("fresh");
  Add("x", fresh);
  // TRUE in answer to TVN_ITEMEXPANDING stops the opening: Expand fails and the item stays closed.
  m_answer = TRUE;
  EXPECT_FALSE(m_tree.Expand(fresh, TVE_EXPAND));
  EXPECT_FALSE(m_tree.GetItemState(fresh, TVIS_EXPANDED));
  m_answer = FALSE;
  HTREEITEM leaf = Add("leaf");
  // Drops the notice of the refused attempt, so that the empty list below speaks for the leaf
  // alone.
  Take();
  EXPECT_FALSE(m_tree.Expand(leaf, TVE_EXPAND));
  EXPECT_TRUE(Take().empty());
}

TEST_F(TreeView, DeletionAnnouncesEveryItemAfterTheSelectionLeaves) {
  HTREEITEM root = Add("root", TVI_ROOT, 1);
  HTREEITEM a = Add("a", root, 2);
  Add("a1", a, 3);
  Add("b", root, 4);
  Add("other", TVI_ROOT, 5);
  // Selects inside the subtree about to go, so the deletion has to clear the selection first.
  m_tree.SelectItem(a);
  Take();
  EXPECT_TRUE(m_tree.DeleteItem(root));
  // The selection leaves with cause 0, as neither mouse nor keys moved it. Then a parent is
  // announced before its children and a whole branch before the next sibling: root, a, a1, b.
  EXPECT_EQ(Take(), (std::vector<std::string>{"SELCHANGING a>- by 0", "SELCHANGED a>- by 0", "DELETE root 1",
                                              "DELETE a 2", "DELETE a1 3", "DELETE b 4"}));
  EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(Children(nullptr), (std::vector<std::string>{"other"}));
  EXPECT_TRUE(m_tree.DeleteAllItems());
  EXPECT_EQ(Take(), (std::vector<std::string>{"DELETE other 5"}));
  EXPECT_EQ(m_tree.GetCount(), 0u);
  // The items also go, announced, with the window.
  Add("last", TVI_ROOT, 6);
  m_tree.SelectItem(m_tree.GetRootItem());
  Take();
  // The selected item goes with its window and is announced by DELETE alone, without selection
  // notices. The handler still recognises the sender, since m_hTree keeps the old handle.
  DestroyWindow(m_hTree);
  EXPECT_EQ(Take(), (std::vector<std::string>{"DELETE last 6"}));
}

TEST_F(TreeView, SelectionByMouseAndKeys) {
  HTREEITEM root = Add("root");
  HTREEITEM a = Add("a", root);
  Add("a1", a);
  HTREEITEM b = Add("b", root);
  m_tree.Expand(root, TVE_EXPAND);
  Take();
  hl::Click(LabelPoint(a).x, LabelPoint(a).y);
  EXPECT_EQ(Take(), (std::vector<std::string>{"SELCHANGING ->a by 1", "SELCHANGED ->a by 1"}));
  EXPECT_EQ(GetFocus(), m_hTree);
  // Each key starts where the one before left off. Right opens the closed "a" and, once it is
  // open, steps to its child. The second Down finds no row below b. After Left has closed root it
  // is the sole row, so End has nowhere to go and sends nothing.
  struct Case {
    UINT key;
    std::vector<std::string> expected;
  } cases[] = {
      {VK_RIGHT, {"EXPANDING a +", "EXPANDED a +"}},
      {VK_RIGHT, {"SELCHANGING a>a1 by 2", "SELCHANGED a>a1 by 2"}},
      {VK_DOWN, {"SELCHANGING a1>b by 2", "SELCHANGED a1>b by 2"}},
      {VK_DOWN, {}},
      {VK_HOME, {"SELCHANGING b>root by 2", "SELCHANGED b>root by 2"}},
      {VK_LEFT, {"EXPANDING root -", "EXPANDED root -"}},
      {VK_END, {}},
  };
  for (const auto& c : cases) {
    hl::KeyDown(c.key);
    hl::KeyUp(c.key);
    EXPECT_EQ(Take(), c.expected) << c.key;
  }
  // The parent may keep the selection where it is.
  m_tree.Expand(root, TVE_EXPAND);
  m_answer = TRUE;
  Take();
  // The TRUE answers TVN_SELCHANGING, so the selection stays on root, where Home had put it.
  EXPECT_FALSE(m_tree.SelectItem(b));
  EXPECT_EQ(m_tree.GetSelectedItem(), root);
}

TEST_F(TreeView, ARightClickNotifiesWithoutMovingTheSelection) {
  HTREEITEM one = Add("one");
  HTREEITEM two = Add("two");
  m_tree.SelectItem(one);
  Take();
  // The last argument makes it a right click.
  hl::Click(LabelPoint(two).x, LabelPoint(two).y, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"NM_RCLICK", "WM_CONTEXTMENU"}));
  EXPECT_EQ(m_tree.GetSelectedItem(), one);
  m_answer = TRUE;  // handled: no context menu message
  hl::Click(LabelPoint(two).x, LabelPoint(two).y, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"NM_RCLICK"}));
  // A double click on a label selects and toggles it.
  m_answer = FALSE;
  // Without a child the double click would have nothing to open.
  Add("child", two);
  Take();
  // Sets the coming pair apart in time from the clicks before it.
  hl::AdvanceClock(1000);
  hl::Click(LabelPoint(two).x, LabelPoint(two).y);
  hl::Click(LabelPoint(two).x, LabelPoint(two).y);
  // The first click selects; the second sends NM_DBLCLK before the item opens.
  EXPECT_EQ(Take(), (std::vector<std::string>{"SELCHANGING one>two by 1", "SELCHANGED one>two by 1", "NM_DBLCLK",
                                              "EXPANDING two +", "EXPANDED two +"}));
}

TEST_F(TreeView, ALongTreeScrollsToTheSelection) {
  HTREEITEM last = nullptr;
  for (int i = 0; i < 30; ++i) last = Add("item" + std::to_string(i));
  UINT page = static_cast<UINT>(SendMessageW(m_hTree, TVM_GETVISIBLECOUNT, 0, 0));
  EXPECT_EQ(m_tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE), m_tree.GetRootItem());
  m_tree.SelectItem(last);
  HTREEITEM first = m_tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
  // The last item is brought to the bottom row and no further: with a page of 12 the first row
  // would be item18.
  EXPECT_EQ(Name(first), "item" + std::to_string(30 - static_cast<int>(page)));
  SetFocus(m_hTree);
  hl::MouseMove(LabelPoint(last).x, LabelPoint(last).y);
  hl::Wheel(WHEEL_DELTA);
  Pump();
  // One notch up moves three rows, from 30 - page to 27 - page.
  EXPECT_EQ(Name(m_tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE)), "item" + std::to_string(27 - static_cast<int>(page)));
}

// With WS_HSCROLL a label wider than the tree brings a horizontal bar whose
// arrows move the rows sideways.
TEST_F(TreeView, AWideLabelScrollsSideways) {
  // A second tree beside the fixture's; the parent's handler ignores its notices because they come
  // from another window.
  HWND narrow = CreateWindowExW(0, WC_TREEVIEWW, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | TVS_HASBUTTONS, 300, 10,
                                120, 100, m_hParent, nullptr, nullptr, nullptr);
  CTreeCtrl tree(narrow);
  HTREEITEM wide = tree.InsertItem(u"a label far wider than the narrow tree it is in");
  // Asks for the label's place anew on each call, as scrolling sideways shows in its left edge.
  auto labelLeft = [&] {
    RECT rc{};
    std::memcpy(&rc, &wide, sizeof wide);
    SendMessageW(narrow, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
    return rc.left;
  };
  int before = labelLeft();
  RECT client;
  // The bar lies within the client area, so its arrows are found from the client corners.
  GetClientRect(narrow, &client);
  POINT right{client.right - 3, client.bottom - 3};  // the horizontal bar's right arrow
  ClientToScreen(narrow, &right);
  hl::Click(right.x, right.y);
  Pump();
  // One click on the right arrow moves the rows 10 pixels to the left, and the left arrow takes
  // them back.
  EXPECT_EQ(labelLeft(), before - 10);
  POINT left{client.left + 3, client.bottom - 3};
  ClientToScreen(narrow, &left);
  hl::AdvanceClock(1000);
  hl::Click(left.x, left.y);
  Pump();
  EXPECT_EQ(labelLeft(), before);
  // Without the style the label is only cut off; the rows keep their place.
  SetWindowLongW(narrow, GWL_STYLE, GetWindowLongW(narrow, GWL_STYLE) & ~static_cast<LONG>(WS_HSCROLL));
  hl::AdvanceClock(1000);
  // The same screen point as before, where there is no arrow any more.
  hl::Click(right.x, right.y);
  Pump();
  EXPECT_EQ(labelLeft(), before);
}

// The rows are built once per change and kept between events: after each
// change, made while the rows of the one before were in use, the tree's
// walk, its hit tests and its horizontal bar follow.
TEST_F(TreeView, EveryChangeOfTheItemsReachesTheRows) {
  // Replaces the fixture's tree by a narrower one with WS_HSCROLL. It takes over m_hTree and the
  // id 1011, which the parent's handler checks, so notices go on being recorded.
  DestroyWindow(m_hTree);
  m_hTree = CreateWindowExW(0, WC_TREEVIEWW, nullptr,
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | TVS_HASBUTTONS | TVS_HASLINES, 10, 10, 130,
                            240, m_hParent, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
  m_tree.Attach(m_hTree);
  HTREEITEM a = Add("a");
  HTREEITEM a1 = Add("a1", a);
  Add("a2", a);
  HTREEITEM b = Add("b");
  // The inner Add makes b1 under b, and b1x goes under that: two closed parents hide it.
  HTREEITEM b1x = Add("b1x", Add("b1", b));
  HTREEITEM c = Add("c");
  Add("...", c);
  // The tree's own walk over the open rows, including those below the bottom of the box.
  auto rows = [&] {
    std::vector<std::string> out;
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextItem(h, TVGN_NEXTVISIBLE)) out.push_back(Name(h));
    return out;
  };
  // Down the middle of the rows shown, one hit test a row.
  auto hits = [&] {
    std::vector<std::string> out;
    RECT first{};
    HTREEITEM top = m_tree.GetRootItem();
    std::memcpy(&first, &top, sizeof top);
    // A tree without items has no first row to measure from and gives no hits.
    if (!top || !SendMessageW(m_hTree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&first))) return out;
    auto page = static_cast<int>(SendMessageW(m_hTree, TVM_GETVISIBLECOUNT, 0, 0));
    for (int i = 0; i < page; ++i) {
      // Row i is probed 2 pixels below its top, counted from the root: with rows 16 high starting
      // at 0, row 3 is tested at y 50. This relies on the rows being of equal height.
      HTREEITEM h = m_tree.HitTest(POINT{60, first.top + i * (first.bottom - first.top) + 2});
      if (!h) break;
      out.push_back(Name(h));
    }
    return out;
  };
  // Tells whether the horizontal bar shows by a single pixel, halfway across and 4 above the
  // bottom: the plain window colour there means no bar.
  auto wide = [&] {
    Pump();
    RECT client;
    GetClientRect(m_hTree, &client);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    uint32_t word = (uint32_t{GetRValue(window)} << 16) | (uint32_t{GetGValue(window)} << 8) | GetBValue(window);
    return (hl::SnapshotWindow(m_hTree).At(client.right / 2, client.bottom - 4) & 0xFFFFFFu) != word;
  };
  // Opens or closes an item through its state bit instead of TVM_EXPAND; stateMask limits the
  // change to that bit.
  auto setExpanded = [&](HTREEITEM h, bool bOpen) {
    TVITEMW item{};
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = h;
    item.state = bOpen ? TVIS_EXPANDED : 0;
    item.stateMask = TVIS_EXPANDED;
    SendMessageW(m_hTree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  };
  // Kept here for the whole test, because the tree uses the font until a later step sets it back.
  auto big = Dejavu(-60);
  // The steps build on one another and cannot be reordered. "rows" lists the open rows expected
  // after the change, by the names given in Add, and bWide says whether the horizontal bar should
  // show.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> rows;
    bool bWide;
  } steps[] = {
      {"opened", [&] { m_tree.Expand(a, TVE_EXPAND); }, {"a", "a1", "a2", "b", "c"}, false},
      {"inserted first", [&] { Add("a0", a, 0, TVI_FIRST); }, {"a", "a0", "a1", "a2", "b", "c"}, false},
      {"inserted sorted", [&] { Add("ab", TVI_ROOT, 0, TVI_SORT); }, {"a", "a0", "a1", "a2", "ab", "b", "c"}, false},
      {"a leaf deleted", [&] { m_tree.DeleteItem(a1); }, {"a", "a0", "a2", "ab", "b", "c"}, false},
      {"revealed through two closed parents",
       [&] { SendMessageW(m_hTree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(b1x)); },
       {"a", "a0", "a2", "ab", "b", "b1", "b1x", "c"},
       false},
      {"closed by its state", [&] { setExpanded(b, false); }, {"a", "a0", "a2", "ab", "b", "c"}, false},
      {"opened by its state", [&] { setExpanded(b, true); }, {"a", "a0", "a2", "ab", "b", "b1", "b1x", "c"}, false},
      {"a label made long",
       [&] { m_tree.SetItemText(b1x, u"a label wider than the tree"); },
       {"a", "a0", "a2", "ab", "b", "b1", "b1x", "c"},
       true},
      {"the long label hidden", [&] { m_tree.Expand(b, TVE_COLLAPSE); }, {"a", "a0", "a2", "ab", "b", "c"}, false},
      {"the long label shown",
       [&] { m_tree.Expand(b, TVE_EXPAND); },
       {"a", "a0", "a2", "ab", "b", "b1", "b1x", "c"},
       true},
      {"the label made short",
       [&] { m_tree.SetItemText(b1x, u"b1x"); },
       {"a", "a0", "a2", "ab", "b", "b1", "b1x", "c"},
       false},
      {"a bigger font",
       [&] { SendMessageW(m_hTree, WM_SETFONT, reinterpret_cast<WPARAM>(HandleOf(*big)), TRUE); },
       {"a", "a0", "a2", "ab", "b", "b1", "b1x", "c"},
       true},
      {"the font back",
       [&] { SendMessageW(m_hTree, WM_SETFONT, 0, TRUE); },
       {"a", "a0", "a2", "ab", "b", "b1", "b1x", "c"},
       false},
      {"a subtree deleted", [&] { m_tree.DeleteItem(b); }, {"a", "a0", "a2", "ab", "c"}, false},
      {"deleted while the parent walks the rows at each notice",
       [&] {
         // Walks the tree at each delete notice, when part of the branch is already gone; the walk
         // must not leave rows behind that outlive the deletion.
         m_onNotify = [&](const NMTREEVIEWW*) { rows(); };
         m_tree.DeleteItem(a);
         m_onNotify = nullptr;
       },
       {"ab", "c"},
       false},
      {"filled by the parent as it opens, after a look at the rows",
       [&] {
         // Looks at the rows before the placeholder goes and again between the two insertions, so
         // rows built halfway through the filling would show up as a missing c2 or a leftover
         // placeholder.
         m_onNotify = [&](const NMTREEVIEWW* nm) {
           if (nm->hdr.code != TVN_ITEMEXPANDINGW) return;
           rows();
           m_tree.DeleteItem(m_tree.GetChildItem(c));
           Add("c1", c);
           rows();
           Add("c2", c);
         };
         m_tree.Expand(c, TVE_EXPAND);
         // Cleared so that the hook does not act on the notices of the next step.
         m_onNotify = nullptr;
       },
       {"ab", "c", "c1", "c2"},
       false},
      {"all deleted", [&] { m_tree.DeleteAllItems(); }, {}, false},
  };
  EXPECT_EQ(rows(), (std::vector<std::string>{"a", "b", "c"}));
  // The three closed items fit the box, so hit tests and walk agree in full; this look also builds
  // the rows which the first step must renew.
  EXPECT_EQ(hits(), rows());
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(rows(), step.rows) << step.what;
    auto page = static_cast<size_t>(SendMessageW(m_hTree, TVM_GETVISIBLECOUNT, 0, 0));
    auto shown = step.rows;
    // Hit tests reach no further than the page, while the walk covers the rest: eight rows with a
    // page of three are compared by the first three.
    if (shown.size() > page) shown.resize(page);
    EXPECT_EQ(hits(), shown) << step.what;
    EXPECT_EQ(wide(), step.bWide) << step.what;
    for (const auto& [h, name] : m_names) {  // the rest, gone or hidden, have no place
      RECT rc{};
      std::memcpy(&rc, &h, sizeof h);
      bool placed = SendMessageW(m_hTree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rc)) != 0;
      // An item has a rectangle exactly when its name is among the expected rows, which works
      // because the names here are distinct. Rows below the box count as placed too.
      EXPECT_EQ(placed, std::find(step.rows.begin(), step.rows.end(), name) != step.rows.end()) << step.what << name;
    }
  }
}

TEST_F(TreeView, TheFaceShowsButtonsLabelsAndTheSelection) {
  HTREEITEM root = Add("root");
  Add("child", root);
  SetFocus(m_hTree);
  m_tree.SelectItem(root);
  Pump();
  auto face = hl::SnapshotWindow(m_hTree);
  // Reorders a COLORREF, red lowest, into the snapshot's order with blue lowest; the masks below
  // drop the pixel's top byte.
  auto word = [](int sys) {
    COLORREF c = GetSysColor(sys);
    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
  };
  RECT label{};
  std::memcpy(&label, &root, sizeof root);
  SendMessageW(m_hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
  // Close to the label's corner, where the background of the selection shows and not the text.
  EXPECT_EQ(face.At(label.left + 1, label.top + 2) & 0xFFFFFFu, word(COLOR_HIGHLIGHT));
  EXPECT_EQ(face.At(0, 0) & 0xFFFFFFu, word(COLOR_WINDOWFRAME));  // WS_BORDER
  int cy = (label.top + label.bottom) / 2;
  int shadow = 0;  // the button's box left of the label
  // Runs along the middle of the row up to the label, crossing the left and right sides of the
  // button's box, which gives at least two pixels of the shadow colour.
  for (int x = 0; x < label.left; ++x) shadow += (face.At(x, cy) & 0xFFFFFFu) == word(COLOR_BTNSHADOW);
  EXPECT_GE(shadow, 2);
}

}  // namespace
}  // namespace kiv::test
