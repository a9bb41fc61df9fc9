// The panel inspector: the lazily filled tree of panels, the twenty
// properties of the selected one, editing a flag and the state, the context
// menu's graying and the highlight that flashes a panel in its window.

#include "platform/Gdi.h"
#include "platform/backend/Headless.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/sys/Clock.h"
#include "testapp/inspector/PanelManagerDlg.h"
#include "tests/testapp/support/InspectorTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// Each panel serves a case: box has a child and a colour, the button has no name, hidden has a
// child that is itself visible, and lamp has two states that set different texts. Tests work out
// rectangles and pixel positions from these numbers, so a panel moved here changes what they
// expect.
const char kPanels[] =
    "<Panel name='box' position='{10,10}' size='{100,80}' background-color='{1,0.5,0,1}'>"
    "<Panel name='inner' position='{5,5}' size='{20,20}'/></Panel>"
    "<ButtonPanel position='{150,10}' size='{60,30}' text='OK'/>"
    "<Panel name='hidden' position='{150,100}' size='{50,50}' visible='false'>"
    "<Panel name='child' position='{5,5}' size='{10,10}'/></Panel>"
    "<Panel name='lamp' position='{10,150}' size='{50,50}'><StateList>"
    "<State name='on'><Property name='text' value='lit'/></State>"
    "<State name='off'><Property name='text' value='dark'/></State></StateList></Panel>";

// The rows in the order the list shows them. The whole column is compared with this, so a property
// added, dropped or moved in the inspector must be changed here too.
const std::vector<std::u16string> kLabels = {u"Id",
                                             u"ObjectName",
                                             u"ClassName",
                                             u"IsVisible",
                                             u"Visible",
                                             u"Enable",
                                             u"AdjustOwnerPanel",
                                             u"HasOffscreenImage",
                                             u"Overlapped",
                                             u"IsInputable",
                                             u"Inputable",
                                             u"Drawable",
                                             u"Rect",
                                             u"ClientRect",
                                             u"MinMaxSize",
                                             u"BackgroundColor",
                                             u"BlendInfo",
                                             u"FontName",
                                             u"Text",
                                             u"State"};

class PanelManagerDlg : public CInspectorTest {
 protected:
  void SetUp() override {
    CInspectorTest::SetUp();
    ASSERT_TRUE(m_Dlg.Create(CPanelManagerDlg::IDD));
    Show(m_Dlg);
    m_hTree = Control(m_Dlg.m_hWnd, IDC_TREE_PANEL);
    m_hList = Control(m_Dlg.m_hWnd, IDC_LIST_PROPERTY);
    m_pShown = Load(kPanels);
    ASSERT_TRUE(m_pShown);
    m_Dlg.Refresh(m_pShown);
    Pump();
  }
  void TearDown() override {
    m_Dlg.DestroyWindow();
    CInspectorTest::TearDown();
  }
  HTREEITEM Root() { return CTreeCtrl(m_hTree).GetRootItem(); }
  // The item of a top-level panel, selected by a click.
  HTREEITEM Select(const std::u16string& sText, HTREEITEM hParent = nullptr) {
    // A null parent stands for the root item. The parent must have been expanded before, as its
    // children are no items until then. An item not found fails the test, but the null is still
    // returned.
    HTREEITEM h = TreeChild(m_hTree, hParent ? hParent : Root(), sText);
    EXPECT_NE(h, nullptr);
    if (h) ClickItem(m_hTree, h);
    return h;
  }
  std::u16string Value(const std::u16string& sLabel) {
    auto labels = ListColumn(m_hList, 0);
    auto values = ListColumn(m_hList, 1);
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == sLabel) return values[i];
    // Differs from an empty string, which is a proper value for a property such as BlendInfo.
    return u"<missing>";
  }
  int Row(const std::u16string& sLabel) {
    auto labels = ListColumn(m_hList, 0);
    // For a label that is not in the list this is the number of rows, one past the last.
    return static_cast<int>(std::find(labels.begin(), labels.end(), sLabel) - labels.begin());
  }
  CPanelManagerDlg m_Dlg;
  HWND m_hTree = nullptr;
  HWND m_hList = nullptr;
  // The test's own hold on the frame that the dialog shows, through which it later detaches the
  // frame from its window.
  std::shared_ptr<IKivUIWindowFramePanel> m_pShown;
};

TEST_F(PanelManagerDlg, TheTreeShowsTheRootOpenAndFillsEachItemWhenItFirstOpens) {
  EXPECT_EQ(TreeChildren(m_hTree, nullptr), std::vector<std::u16string>{u"WindowFrameRoot"});
  EXPECT_EQ(TreeChildren(m_hTree, Root()),
            (std::vector<std::u16string>{u"box [ CKivUIPanel ]", u"< no name > [ CKivUIButton ]",
                                         u"hidden [ CKivUIPanel ]", u"lamp [ CKivUIPanel ]"}));
  HTREEITEM hBox = TreeChild(m_hTree, Root(), u"box [ CKivUIPanel ]");
  // An item not opened yet holds just this placeholder, which gives it something to expand.
  EXPECT_EQ(TreeChildren(m_hTree, hBox), std::vector<std::u16string>{u"..."});
  CTreeCtrl(m_hTree).Expand(hBox, TVE_EXPAND);
  EXPECT_EQ(TreeChildren(m_hTree, hBox), std::vector<std::u16string>{u"inner [ CKivUIPanel ]"});
  HTREEITEM hInner = TreeChild(m_hTree, hBox, u"inner [ CKivUIPanel ]");
  // Even a panel without children gets the placeholder: that it has none is found out when the
  // item opens, and then nothing takes its place.
  EXPECT_EQ(TreeChildren(m_hTree, hInner), std::vector<std::u16string>{u"..."});
  CTreeCtrl(m_hTree).Expand(hInner, TVE_EXPAND);
  EXPECT_TRUE(TreeChildren(m_hTree, hInner).empty());
  // What was read the first time stays: a collapse and an expand read nothing again.
  Find("box")->Remove(Find("inner").get());
  CTreeCtrl(m_hTree).Expand(hBox, TVE_COLLAPSE);
  CTreeCtrl(m_hTree).Expand(hBox, TVE_EXPAND);
  EXPECT_EQ(TreeChildren(m_hTree, hBox), std::vector<std::u16string>{u"inner [ CKivUIPanel ]"});
  // An empty frame leaves an empty tree.
  m_Dlg.Refresh(nullptr);
  EXPECT_EQ(CTreeCtrl(m_hTree).GetCount(), 0u);
}

TEST_F(PanelManagerDlg, SelectingAnItemListsItsTwentyProperties) {
  ClickItem(m_hTree, Root());
  EXPECT_EQ(ListColumn(m_hList, 0), kLabels);
  EXPECT_EQ(Value(u"ClassName"), u"CKivUIWindowFramePanel");

  Select(u"box [ CKivUIPanel ]");
  EXPECT_EQ(ListColumn(m_hList, 0), kLabels);
  auto pBox = Find("box");
  CStringW sId;
  // The id is not in the definition, so the expected text is made from the panel itself.
  sId.Format(u"%d", pBox->GetPanelId());
  EXPECT_EQ(Value(u"Id"), std::u16string(sId.GetString()));
  EXPECT_EQ(Value(u"ObjectName"), u"box");
  EXPECT_EQ(Value(u"IsVisible"), u"true");
  // Position {10,10} and size {100,80} give right 10 + 100 = 110 and bottom 10 + 80 = 90.
  EXPECT_EQ(Value(u"Rect"), u"left: 10, top: 10, right: 110, bottom: 90");
  // The green of 0.5 is 127.5 of 255 and shows as 127: the fraction is cut off, not rounded.
  EXPECT_EQ(Value(u"BackgroundColor"), u"{ r: 255, g: 127, b: 0, a: 255 }");
  EXPECT_EQ(Value(u"BlendInfo"), u"");

  Select(u"hidden [ CKivUIPanel ]");
  EXPECT_EQ(Value(u"Visible"), u"false");
}

TEST_F(PanelManagerDlg, DoubleClickingVisibleHidesThePanelAndRowsWithoutAnEditorChangeNothing) {
  Select(u"box [ CKivUIPanel ]");
  bool bShownTrue = false;
  // The step is set up first because it runs while the editor is open, within the ClickRow below;
  // when that returns, the captured variables are filled.
  Script({{u"プロパティの編集", [&](HWND hEdit) {
             HWND hCombo = Control(hEdit, IDC_COMBO_VALUE);
             // Read before the selection changes, so this is what the editor offered for a panel
             // that is visible.
             bShownTrue = WindowText(hCombo) == u"true" &&
                          SendMessageW(Control(hEdit, IDC_RADIO_BOOLEAN), BM_GETCHECK, 0, 0) == BST_CHECKED;
             CComboBox(hCombo).SetCurSel(CComboBox(hCombo).FindStringExact(-1, u"false"));
             ClickControl(hEdit, IDOK);
           }}});
  ClickRow(m_hList, Row(u"Visible"), true);
  EXPECT_EQ(m_ranSteps.size(), 1u);
  EXPECT_TRUE(bShownTrue);
  EXPECT_FALSE(Find("box")->GetVisible());
  // IsVisible is another row than the one edited, so the list was read again after the edit
  // without a new selection.
  EXPECT_EQ(Value(u"IsVisible"), u"false");

  // No dialog opens: a script step would be run otherwise.
  Script({{u"プロパティの編集", [](HWND hEdit) { ClickControl(hEdit, IDCANCEL); }}});
  const auto before = ListColumn(m_hList, 1);
  ClickRow(m_hList, Row(u"Rect"), true);
  // The count still holds the first edit's step; an editor opened from Rect would make it 2.
  EXPECT_EQ(m_ranSteps.size(), 1u);
  EXPECT_EQ(ListColumn(m_hList, 1), before);
}

TEST_F(PanelManagerDlg, DoubleClickingStateOffersTheDefinedStatesAndSetsTheChosenOne) {
  Select(u"lamp [ CKivUIPanel ]");
  std::vector<std::u16string> offered;
  Script({{u"状態の編集", [&](HWND hEdit) {
             HWND hCombo = Control(hEdit, IDC_COMBO_STATE);
             for (int i = 0; i < CComboBox(hCombo).GetCount(); ++i) offered.push_back(ComboItem(hCombo, i));
             CComboBox(hCombo).SetCurSel(CComboBox(hCombo).FindStringExact(-1, u"on"));
             ClickControl(hEdit, IDOK);
           }}});
  ClickRow(m_hList, Row(u"State"), true);
  // The definition names on before off, so the combo box does not keep the definition's order.
  EXPECT_EQ(offered, (std::vector<std::u16string>{u"off", u"on"}));
  EXPECT_STREQ(Find("lamp")->GetState(), "on");
  EXPECT_EQ(Value(u"State"), u"on");
  // The text comes from the property of the state on, which shows that the state was applied to
  // the panel and not just recorded as its name.
  EXPECT_EQ(Value(u"Text"), u"lit");
}

TEST_F(PanelManagerDlg, TreeAndListShareTheDialogsWidthSideBySide) {
  auto width = [](HWND h) {
    RECT rc;
    GetWindowRect(h, &rc);
    return rc.right - rc.left;
  };
  const int nTree = width(m_hTree), nList = width(m_hList);
  RECT rc;
  GetWindowRect(m_Dlg.m_hWnd, &rc);
  // The dialog grows by 200 in width and 50 in height while its top left corner stays.
  MoveWindow(m_Dlg.m_hWnd, rc.left, rc.top, rc.right - rc.left + 200, rc.bottom - rc.top + 50, TRUE);
  Pump();
  // Both must grow: a layout that gave all of the 200 to one control would fail one of these two
  // checks.
  EXPECT_GT(width(m_hTree), nTree);
  EXPECT_GT(width(m_hList), nList);
  RECT rcTree, rcList;
  GetWindowRect(m_hTree, &rcTree);
  GetWindowRect(m_hList, &rcList);
  EXPECT_LE(rcTree.right, rcList.left);
  EXPECT_EQ(rcTree.top, rcList.top);
}

// The highlight item as the context menu shows it: WM_INITMENUPOPUP reaches
// the owner with the menu while it is tracked.
WNDPROC g_pfnDialogProc = nullptr;
// The value stands for no popup seen yet; it is set again before each case so that one case cannot
// pass on the state read in another.
UINT g_nHighlightState = 0xFFFF;
// Reads the item before the dialog gets the message, so the graying is seen only if it was done
// before the menu is tracked; done in the dialog's handler of this message, it would come too late
// for the spy.
LRESULT CALLBACK MenuSpy(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITMENUPOPUP)
    g_nHighlightState = GetMenuState(reinterpret_cast<HMENU>(wParam), ID_PANELEDIT_HIGHLIGHT, MF_BYCOMMAND);
  return CallWindowProcW(g_pfnDialogProc, hWnd, msg, wParam, lParam);
}

TEST_F(PanelManagerDlg, TheContextMenuGraysTheHighlightForAPanelHiddenItselfOrThroughAParent) {
  // The child becomes an item only when its parent opens, so this comes before the cases look for
  // it.
  HTREEITEM hHidden = TreeChild(m_hTree, Root(), u"hidden [ CKivUIPanel ]");
  CTreeCtrl(m_hTree).Expand(hHidden, TVE_EXPAND);
  struct SCase {
    const char16_t* pszItem;
    HTREEITEM hParent;
    bool bGrayed;
  } const cases[] = {
      {u"WindowFrameRoot", nullptr, false},
      {u"box [ CKivUIPanel ]", Root(), false},
      {u"hidden [ CKivUIPanel ]", Root(), true},
      {u"child [ CKivUIPanel ]", hHidden, true},
  };
  g_pfnDialogProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_Dlg.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuSpy)));
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(CStringA(CStringW(c.pszItem))));
    HTREEITEM h = TreeChild(m_hTree, c.hParent, c.pszItem);
    ASSERT_NE(h, nullptr);
    ClickItem(m_hTree, h);
    g_nHighlightState = 0xFFFF;
    // Tracking a menu holds up the caller until the menu closes, so the way out is laid before the
    // click. The handler presses Escape once the loop is idle and takes itself away, so that it
    // acts once for each menu.
    hl::SetIdleHandler([]() {
      hl::KeyDown(VK_ESCAPE);
      hl::SetIdleHandler(nullptr);
      return true;
    });
    ClickItem(m_hTree, h, 1);
    ASSERT_NE(g_nHighlightState, 0xFFFFu);
    // The last case is the telling one: child is not marked hidden itself, so its graying can come
    // only from its parent.
    EXPECT_EQ((g_nHighlightState & MF_GRAYED) != 0, c.bGrayed);
  }
  SetWindowLongPtrW(m_Dlg.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnDialogProc));
}

// A clock that notes, at each of the highlight's pauses, whether the
// panel's pixel shows inverted in the window.
class CFlashClock : public platform::CVirtualClock {
 public:
  CFlashClock(HWND hWnd, POINT pt, uint32_t nNormal) : m_hWnd(hWnd), m_pt(pt), m_nNormal(nNormal) {}
  // The pixel is read at the start of the pause, when the highlight has just drawn its step; then
  // the base class passes the time.
  void SleepMilliseconds(DWORD dwMilliseconds) override {
    m_pauses.push_back(dwMilliseconds);
    // The mask leaves the top byte out of the comparison. A colour other than the normal one
    // counts as inverted.
    m_inverted.push_back((hl::SnapshotWindow(m_hWnd).At(m_pt.x, m_pt.y) & 0xFFFFFF) != (m_nNormal & 0xFFFFFF));
    CVirtualClock::SleepMilliseconds(dwMilliseconds);
  }
  HWND m_hWnd;
  POINT m_pt;
  uint32_t m_nNormal;
  std::vector<DWORD> m_pauses;
  std::vector<bool> m_inverted;
};

TEST_F(PanelManagerDlg, TheHighlightInvertsThePanelSixTimesAndNotAtAllWithoutAWindow) {
  HTREEITEM hBox = TreeChild(m_hTree, Root(), u"box [ CKivUIPanel ]");
  // Without this, inner would be no item yet and Select would not find it.
  CTreeCtrl(m_hTree).Expand(hBox, TVE_EXPAND);
  Select(u"inner [ CKivUIPanel ]", hBox);
  // Box lies at 10, inner at 5 within it, and half of inner's 20 is 10, which makes 25 on both
  // axes.
  const POINT pt{10 + 5 + 10, 10 + 5 + 10};  // the middle of inner in the frame's window
  // Beyond every panel: the rightmost one ends at 150 + 60 = 210 and the lowest at 150 + 50 = 200.
  const POINT outside{300, 230};
  const auto before = hl::SnapshotWindow(m_hHost);
  CFlashClock clock(m_hHost, pt, before.At(pt.x, pt.y));
  platform::SetClock(&clock);
  // SendMessageW returns when the command has been handled, so the whole flash, pauses included,
  // is on record by the next line.
  SendMessageW(m_Dlg.m_hWnd, WM_COMMAND, ID_PANELEDIT_HIGHLIGHT, 0);
  // Six pauses of 250 are 1500 milliseconds, spent on the clock set above.
  EXPECT_EQ(clock.m_pauses, std::vector<DWORD>(6, 250));
  // A second inversion undoes the first, so the panel shows inverted three times, and the even
  // number of inversions leaves it as it was.
  EXPECT_EQ(clock.m_inverted, (std::vector<bool>{true, false, true, false, true, false}));
  const auto after = hl::SnapshotWindow(m_hHost);
  EXPECT_EQ(after.At(pt.x, pt.y), before.At(pt.x, pt.y));
  EXPECT_EQ(after.At(outside.x, outside.y), before.At(outside.x, outside.y));

  // A frame left detached (as after a failed load) has nothing to flash.
  m_pShown->SetWindow(nullptr, false, false);
  // The record still holds the six pauses of the first run, which would hide that the second one
  // makes none.
  clock.m_pauses.clear();
  SendMessageW(m_Dlg.m_hWnd, WM_COMMAND, ID_PANELEDIT_HIGHLIGHT, 0);
  EXPECT_TRUE(clock.m_pauses.empty());
  // The clock set above is a local of this test, so the headless one must be back in place before
  // it goes out of scope.
  platform::SetClock(&hl::Clock());
}

}  // namespace
}  // namespace kiv::test
