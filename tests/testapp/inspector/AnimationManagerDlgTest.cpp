// The animation inspector: its rows are the scenarios that have a default
// target, and Start plays the scenario its selected row names.

#include "panel/IKivUIPanel.h"
#include "platform/backend/Headless.h"
#include "testapp/inspector/AnimationManagerDlg.h"
#include "tests/testapp/support/InspectorTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// The first scenario has no default target, so row 0 of the list is the second scenario and a
// row's index differs from its scenario's. The two that are listed end at different places, so the
// position of mover tells which one ran.
const char kScenarios[] =
    "<AnimationScenarioList>"
    "<AnimationScenario name='a.none'><MoveAnimation target-position='{1,1}' duration='10'/></AnimationScenario>"
    "<AnimationScenario name='b.move' default-target='mover'>"
    "<MoveAnimation target-position='{50,60}' duration='10'/></AnimationScenario>"
    "<AnimationScenario name='c.move' default-target='mover'>"
    "<MoveAnimation target-position='{70,80}' duration='10'/></AnimationScenario>"
    "</AnimationScenarioList>";

class AnimationManagerDlg : public CInspectorTest {
 protected:
  void SetUp() override {
    CInspectorTest::SetUp();
    ASSERT_TRUE(m_Dlg.Create(CAnimationManagerDlg::IDD));
    Show(m_Dlg);
    m_hList = Control(m_Dlg.m_hWnd, IDC_LIST_ANIMATION);
  }
  // The dialog goes before the base fixture's own teardown, in the reverse order of SetUp.
  void TearDown() override {
    m_Dlg.DestroyWindow();
    CInspectorTest::TearDown();
  }
  // Moves the headless clock on by 5 x 40 = 200, pumping after each step so that timers due by
  // then are handled before the clock moves again.
  void RunTimers() {
    for (int i = 0; i < 5; ++i) {
      hl::AdvanceClock(40);
      Pump();
    }
  }
  CAnimationManagerDlg m_Dlg;
  HWND m_hList = nullptr;
};

TEST_F(AnimationManagerDlg, ListsTheScenariosWithADefaultTargetAndStartsTheOneItsRowNames) {
  auto pFrame = Load("<Panel name='mover' position='{10,10}' size='{20,20}'/>", kScenarios);
  ASSERT_TRUE(pFrame);
  m_Dlg.Refresh(pFrame);
  EXPECT_EQ(ListColumn(m_hList, 0), (std::vector<std::u16string>{u"b.move", u"c.move"}));

  // The second row is the third name: the row's text, not its index, names it.
  ClickRow(m_hList, 1);
  ClickControl(m_Dlg.m_hWnd, IDC_BUTTON_START);
  Pump();
  RunTimers();
  RECT rc{};
  Find("mover")->GetRect(&rc);
  // Only c.move ends at {70,80}: b.move would leave 50 and 60, and no animation at all 10 and 10.
  EXPECT_EQ(rc.left, 70);
  EXPECT_EQ(rc.top, 80);
}

TEST_F(AnimationManagerDlg, StartWithoutASelectedRowStartsNothing) {
  auto pFrame = Load("<Panel name='mover' position='{10,10}' size='{20,20}'/>", kScenarios);
  ASSERT_TRUE(pFrame);
  m_Dlg.Refresh(pFrame);
  ClickControl(m_Dlg.m_hWnd, IDC_BUTTON_START);
  Pump();
  RunTimers();
  RECT rc{};
  Find("mover")->GetRect(&rc);
  // The position from the definition: the list has rows here, but none was clicked, so Start had
  // no name to play.
  EXPECT_EQ(rc.left, 10);
}

TEST_F(AnimationManagerDlg, ADefinitionWhoseScenariosLackATargetShowsNoRows) {
  auto pFrame = Load("<Panel name='mover'/>",
                     "<AnimationScenarioList><AnimationScenario name='x'><MoveAnimation duration='10'/>"
                     "</AnimationScenario></AnimationScenarioList>");
  ASSERT_TRUE(pFrame);
  m_Dlg.Refresh(pFrame);
  EXPECT_TRUE(ListColumn(m_hList, 0).empty());
  // An empty frame empties the list and leaves Start nothing to start.
  m_Dlg.Refresh(Load("<Panel name='mover'/>", kScenarios));
  // The refresh before this one loaded scenarios with a target, so the empty list below is the
  // work of the null frame and not left over from the first definition.
  m_Dlg.Refresh(nullptr);
  EXPECT_TRUE(ListColumn(m_hList, 0).empty());
  ClickControl(m_Dlg.m_hWnd, IDC_BUTTON_START);
  Pump();
}

}  // namespace
}  // namespace kiv::test
