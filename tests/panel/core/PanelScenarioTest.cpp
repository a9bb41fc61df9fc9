/*
 * Exercises panels end to end without a window. The first test builds a small tree and follows one
 * point through it: the hit test finds the button, the point is turned into the button's
 * coordinates, and a press there sets off a second event that climbs to the root. The second test
 * checks the trace lines written for a successful and a failing call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "panel/IKivUIPanelMouseEventReceivable.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

// What a host does without a window: a system object, a tree of plain panels
// built by code, a lookup by name, a hit test and an event routed up the tree.
TEST(PanelScenario, BuildFindHitTestAndRoute) {
  const auto pSystemObject = MakeRootSystemObject();
  ASSERT_NE(pSystemObject, nullptr);
  const auto pRoot = MakePanel(pSystemObject, "root", {0, 0, 640, 480});
  const auto pToolbar = MakePanel(pSystemObject, "toolbar", {0, 0, 640, 40});
  const auto pButton = MakePanel(pSystemObject, "ok", {600, 5, 630, 35});
  const auto pBody = MakePanel(pSystemObject, "body", {0, 40, 640, 480});
  ASSERT_EQ(pRoot->Add(pToolbar), S_OK);
  ASSERT_EQ(pToolbar->Add(pButton), S_OK);
  ASSERT_EQ(pRoot->Add(pBody), S_OK);

  PanelPtr pFound;
  ASSERT_EQ(pRoot->FindUIPanel("ok", &pFound), S_OK);
  EXPECT_EQ(pFound, pButton);

  // Lies inside the toolbar, which ends at 40, and inside the button's 600 to 630 by 5 to 35, so
  // the innermost panel hit is the button.
  const POINT ptWindow = {610, 20};
  int nSurfaceType = 0;
  PanelPtr pHit;
  ASSERT_EQ(pRoot->HitTest(&ptWindow, &nSurfaceType, &pHit), S_OK);
  EXPECT_EQ(pHit, pButton);
  POINT ptButton;
  // 610 - 600 = 10 and 20 - 5 = 15, as root and toolbar both begin at 0, 0.
  ASSERT_EQ(CKivUIPanelHelper::ScreenToClient(&ptWindow, &ptButton, pHit), S_OK);
  EXPECT_EQ(ptButton, (POINT{10, 15}));

  // A press on the button, not handled there, bubbles as a command the root handles.
  const auto journal = MakeJournal();
  AddRecorder(pButton, journal, "ok")->m_OnEvent = [&](CPanelEvent* pEvent) {
    // The command passes through this recorder as well ("ok:17"); without this condition it would
    // raise itself again without end.
    if (pEvent->m_nId != PANEL_EVENT_MOUSE_BUTTON_DOWN) return;
    CPanelEvent command(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, pButton.get());
    pButton->NotifyEvent(&command);
  };
  AddRecorder(pToolbar, journal, "toolbar");
  AddRecorder(pRoot, journal, "root")->m_nHandleId = PANEL_EVENT_COMMAND;
  bool bHandled = true;
  auto* pReceiver = dynamic_cast<IKivUIPanelMouseEventReceivable*>(pHit.get());
  ASSERT_EQ(pReceiver->OnButtonDown(1, 0x0001, &ptButton, &bHandled), S_OK);
  // The root handled the command, which is a separate event; the press itself stayed unhandled.
  EXPECT_FALSE(bHandled);
  EXPECT_EQ(*journal, (std::vector<std::string>{"ok:5", "ok:17", "toolbar:17", "root:17"}));
}

TEST(PanelScenario, OperationsAreTracedUnderTheirQualifiedNames) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pPanel = MakePanel(pSystemObject);
  {
    CLogCapture capture(CLogCapture::TraceSettings({"CKivUIPanel", "CKivUIPanelSystemObject"}));
    const RECT rc = {0, 0, 1, 1};
    ASSERT_EQ(pPanel->SetRect(&rc), S_OK);  // the same rectangle: nothing else is called
    ASSERT_EQ(pSystemObject->RegisterPanelFactory(nullptr), E_POINTER);
    const auto lines = capture.TraceLines();
    const std::vector<std::string> expected = {
        "[TID][TIME]\u250C Kiv::UX::UI::Panel::CKivUIPanel::SetRect()",
        "[TID][TIME]\u2514 Kiv::UX::UI::Panel::CKivUIPanel::SetRect() : return 0 [0x00000000]",
        "[TID][TIME]\u250C Kiv::UX::UI::Panel::CKivUIPanelSystemObject::RegisterPanelFactory()",
        "[TID][TIME]\u2502 pPanelFactory is null.",
        "[TID][TIME]\u2514 Kiv::UX::UI::Panel::CKivUIPanelSystemObject::RegisterPanelFactory() : return -2147467261 "
        "[0x80004003]",
    };
    ASSERT_GE(lines.size(), expected.size());
    // Other trace lines may surround the expected ones, but these five must follow one another
    // without a gap.
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) != lines.end())
        << ::testing::PrintToString(lines);
  }
}

}  // namespace
