// The global-state inspector: its rows are the states the panels define with
// their values, and Change sets one through the edit dialog.

#include "platform/controls/ComboBox.h"
#include "testapp/inspector/StateManagerDlg.h"
#include "tests/testapp/support/InspectorTestSupport.h"

namespace kiv::test {
namespace {

// Loads small panel definitions into a hosted frame, points the inspector at it with Refresh, and
// compares the dialog's list columns with what the frame reports. Edits go through Change, whose
// step works the modal edit dialog while that dialog waits. In this definition mode has two states
// and a default, while size has one state and no default, so the list shows both a filled and an
// empty value.
const char kLamp[] =
    "<Panel name='lamp' position='{0,0}' size='{10,10}'><GlobalStateList>"
    "<GlobalState name='mode' state='day'><Property name='text' value='sun'/></GlobalState>"
    "<GlobalState name='mode' state='night'><Property name='text' value='moon'/></GlobalState>"
    "<GlobalState name='size' state='small'><Property name='text' value='little'/></GlobalState>"
    "</GlobalStateList></Panel>"
    "<DefaultGlobalStateList><DefaultGlobalState name='mode' state='day'/></DefaultGlobalStateList>";

constexpr char16_t kEditCaption[] = u"グローバル状態の編集";

// The base SetUp resets the headless backend, so the dialog is created after it and destroyed
// before the base TearDown resets it again.
class StateManagerDlg : public CInspectorTest {
 protected:
  void SetUp() override {
    CInspectorTest::SetUp();
    ASSERT_TRUE(m_Dlg.Create(CStateManagerDlg::IDD));
    Show(m_Dlg);
    m_hList = Control(m_Dlg.m_hWnd, IDC_LIST_STATE);
  }
  void TearDown() override {
    m_Dlg.DestroyWindow();
    CInspectorTest::TearDown();
  }
  // The script must be in place before the click: the final Pump delivers the click, and the edit
  // dialog's modal loop then runs inside that call. The step has therefore finished when Change
  // returns, which lets callers capture locals by reference.
  void Change(int nRow, std::function<void(HWND)> fnEdit) {
    Script({{kEditCaption, std::move(fnEdit)}});
    ClickRow(m_hList, nRow);
    ClickControl(m_Dlg.m_hWnd, IDC_BUTTON_CHANGE);
    Pump();
  }
  CStateManagerDlg m_Dlg;
  HWND m_hList = nullptr;
};

TEST_F(StateManagerDlg, ListsTheDefinedStatesAndChangesOneThroughTheEditDialog) {
  auto pFrame = Load(kLamp);
  ASSERT_TRUE(pFrame);
  m_Dlg.Refresh(pFrame);
  // Two definitions of mode make one row.
  EXPECT_EQ(ListColumn(m_hList, 0), (std::vector<std::u16string>{u"mode", u"size"}));
  EXPECT_EQ(ListColumn(m_hList, 1), (std::vector<std::u16string>{u"day", u""}));
  EXPECT_EQ(std::u16string(Find("lamp")->GetText()), u"sun");

  std::u16string sName, sShown;
  std::vector<std::u16string> offered;
  Change(0, [&](HWND hEdit) {
    HWND hCombo = Control(hEdit, IDC_COMBO_STATE);
    sName = WindowText(Control(hEdit, IDC_EDIT_NAME));
    sShown = WindowText(hCombo);
    for (int i = 0; i < CComboBox(hCombo).GetCount(); ++i) offered.push_back(ComboItem(hCombo, i));
    CComboBox(hCombo).SetCurSel(CComboBox(hCombo).FindStringExact(-1, u"night"));
    ClickControl(hEdit, IDOK);
  });
  // The strings checked below are filled only inside the scripted step, so first make sure it ran.
  EXPECT_EQ(m_ranSteps.size(), 1u);
  EXPECT_EQ(sName, u"mode");
  EXPECT_EQ(sShown, u"day");
  EXPECT_EQ(offered, (std::vector<std::u16string>{u"day", u"night"}));
  EXPECT_STREQ(pFrame->GetGlobalState("mode"), "night");
  EXPECT_EQ(ListColumn(m_hList, 1), (std::vector<std::u16string>{u"night", u""}));
  EXPECT_EQ(std::u16string(Find("lamp")->GetText()), u"moon");
}

// What the edit dialog shows for the current value and what OK sends.
TEST_F(StateManagerDlg, TheEditDialogOffersTheCurrentValueExactlyAndSendsWhatItHolds) {
  struct SCase {
    const char* psName;
    const char* psCurrent;
    std::function<void(HWND)> fnAct;  // on the combo box
    int nButton;
    // Read before fnAct runs: the typed case shows day here and ends with noon.
    const char16_t* pszShown;
    int nShownSelection;  // -1: typed into the edit field
    const char* psAfter;
  };
  auto choose = [](const char16_t* psz) {
    return [psz](HWND hCombo) { CComboBox(hCombo).SetCurSel(CComboBox(hCombo).FindStringExact(-1, psz)); };
  };
  auto type = [](const char16_t* psz) { return [psz](HWND hCombo) { SetWindowTextW(hCombo, psz); }; };
  // The Night case expects selection -1 although night is offered. A caseless search such as
  // CB_FINDSTRINGEXACT would select night, and OK would then send the wrong spelling.
  const SCase cases[] = {
      {"a value outside the list is typed in", "dusk", [](HWND) {}, IDOK, u"dusk", -1, "dusk"},
      {"a typed value is sent unchanged", "day", type(u"noon"), IDOK, u"day", 0, "noon"},
      {"a value differing only in case is not another one", "Night", [](HWND) {}, IDOK, u"Night", -1, "Night"},
      {"cancel changes nothing", "day", choose(u"night"), IDCANCEL, u"day", 0, "day"},
  };
  auto pFrame = Load(kLamp);
  ASSERT_TRUE(pFrame);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.psName);
    // The cases share one frame, which still holds the previous result, such as dusk after the
    // first, so each sets its own start value before Refresh.
    pFrame->SetGlobalState("mode", c.psCurrent);
    m_Dlg.Refresh(pFrame);
    std::u16string sShown;
    // Neither an index nor the -1 of no selection, so a step that never ran matches no expected
    // value.
    int nSelection = -2;
    Change(0, [&](HWND hEdit) {
      HWND hCombo = Control(hEdit, IDC_COMBO_STATE);
      sShown = WindowText(hCombo);
      nSelection = CComboBox(hCombo).GetCurSel();
      c.fnAct(hCombo);
      ClickControl(hEdit, c.nButton);
    });
    EXPECT_EQ(sShown, c.pszShown);
    EXPECT_EQ(nSelection, c.nShownSelection);
    EXPECT_STREQ(pFrame->GetGlobalState("mode"), c.psAfter);
    EXPECT_EQ(ListColumn(m_hList, 1)[0], std::u16string(CStringW(c.psAfter).GetString()));
  }
}

TEST_F(StateManagerDlg, ASecondDefinitionShowsOnlyItsOwnStates) {
  // The fixture's m_pFrame keeps this frame alive until the next Load replaces it.
  m_Dlg.Refresh(Load(kLamp));
  auto pSecond = Load(
      "<Panel name='sky'><GlobalStateList><GlobalState name='theme' state='dark'>"
      "<Property name='text' value='x'/></GlobalState></GlobalStateList></Panel>");
  ASSERT_TRUE(pSecond);
  m_Dlg.Refresh(pSecond);
  EXPECT_EQ(ListColumn(m_hList, 0), (std::vector<std::u16string>{u"theme"}));
  Change(0, [&](HWND hEdit) {
    SetWindowTextW(Control(hEdit, IDC_COMBO_STATE), u"dark");
    ClickControl(hEdit, IDOK);
  });
  EXPECT_STREQ(pSecond->GetGlobalState("theme"), "dark");
  m_Dlg.Refresh(nullptr);
  EXPECT_TRUE(ListColumn(m_hList, 0).empty());
}

}  // namespace
}  // namespace kiv::test
