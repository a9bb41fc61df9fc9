#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/button/PanelEventButton.h"
#include "panel/event/PanelEvents.h"
#include "platform/Win.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

enum class Op { In, Out, Down, Up, KeyDown, KeyUp, Focus };
struct SStep {
  Op op;
  int n = 0;  // the mouse button (0 left, 1 right, 2 middle) or the virtual key
};

struct SScript {
  const char* psName;
  std::vector<SStep> steps;
  std::vector<std::string> events;  // "button:<id>", 17 Command, 19 down, 20 up, 21 over, 22 out
  bool bFocus;                      // the button holds the key focus at the end
  bool bCapture;                    // the button holds the mouse capture at the end
  bool bHandleKeyDown = false;      // a Key.Down callback marks the key handled
};

class ButtonInput : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    m_pButton = AddButton({20, 20, 120, 60});
    Attach();
    MoveTo(300, 200);
  }
  void Run(const SStep& step) {
    switch (step.op) {
      case Op::In: MoveTo(70, 40); break;
      case Op::Out: MoveTo(300, 200); break;
      case Op::Down: Press(step.n); break;
      case Op::Up: Release(step.n); break;
      case Op::KeyDown: Key(step.n, true); break;
      case Op::KeyUp: Key(step.n, false); break;
      case Op::Focus: ASSERT_EQ(m_pFrame->SetKeyFocus(m_pButton), S_OK); break;
    }
  }
  bool HasFocus() {
    PanelPtr pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return pFocus == m_pButton;
  }

  std::shared_ptr<IKivUIButton> m_pButton;
};

constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

TEST_F(ButtonInput, ScriptsRaiseTheirEventSequences) {
  const SScript scripts[] = {
      {"click", {{Op::In}, {Op::Down}, {Op::Up}}, {"button:21", "button:19", "button:20", "button:17"}, true, false},
      {"held", {{Op::In}, {Op::Down}}, {"button:21", "button:19"}, false, true},
      {"release outside",
       {{Op::In}, {Op::Down}, {Op::Out}, {Op::Up}},
       {"button:21", "button:19", "button:22", "button:20"},
       false,
       false},
      {"come back",
       {{Op::In}, {Op::Down}, {Op::Out}, {Op::In}, {Op::Up}},
       {"button:21", "button:19", "button:22", "button:21", "button:20", "button:17"},
       true,
       false},
      {"right", {{Op::In}, {Op::Down, kRight}, {Op::Up, kRight}}, {"button:21"}, false, false},
      {"middle", {{Op::In}, {Op::Down, kMiddle}, {Op::Up, kMiddle}}, {"button:21"}, false, false},
      {"hover", {{Op::In}, {Op::Out}}, {"button:21", "button:22"}, false, false},
      {"space", {{Op::Focus}, {Op::KeyDown, VK_SPACE}, {Op::KeyUp, VK_SPACE}}, {"button:17"}, true, false},
      {"return", {{Op::Focus}, {Op::KeyDown, VK_RETURN}, {Op::KeyUp, VK_RETURN}}, {"button:17"}, true, false},
      {"auto-repeat",
       {{Op::Focus}, {Op::KeyDown, VK_SPACE}, {Op::KeyDown, VK_SPACE}, {Op::KeyUp, VK_SPACE}},
       {"button:17", "button:17"},
       true,
       false},
      {"other key", {{Op::Focus}, {Op::KeyDown, 'A'}, {Op::KeyUp, 'A'}}, {}, true, false},
      {"handled key", {{Op::Focus}, {Op::KeyDown, VK_SPACE}, {Op::KeyUp, VK_SPACE}}, {}, true, false, true},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.psName);
    TearDown();
    SetUp();
    std::shared_ptr<CRecordingCallback> pHandler;
    if (script.bHandleKeyDown) {
      pHandler = AddRecorder(m_pButton, nullptr, "handler");
      pHandler->m_nHandleId = PANEL_EVENT_KEY_DOWN;
    }
    m_Journal->clear();
    for (const auto& step : script.steps) Run(step);
    EXPECT_EQ(*m_Journal, script.events);
    EXPECT_EQ(HasFocus(), script.bFocus);
    EXPECT_EQ(m_pFrame->CapturePanel() == m_pButton, script.bCapture);
    if (script.bCapture) Release();
  }
}

// The button events bubble from the button; down, up and move carry the
// point in the button's client coordinates.
TEST_F(ButtonInput, PointerEventsCarryTheButtonsPointAndBubble) {
  auto pAbove = AddRecorder(m_pFrame, nullptr, "frame");
  std::vector<std::pair<int, POINT>> seen;
  pAbove->m_OnEvent = [&](CPanelEvent* pEvent) {
    if (pEvent->m_pSource != m_pButton.get()) return;
    if (auto* p = dynamic_cast<CPanelEvent_ButtonMouseEvent*>(pEvent)) seen.push_back({p->m_nId, p->m_pt});
  };
  MoveTo(30, 25);
  Press();
  Release();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, PANEL_EVENT_BUTTON_MOUSE_MOVE);
  EXPECT_EQ(seen[1].first, PANEL_EVENT_BUTTON_DOWN);
  EXPECT_EQ(seen[2].first, PANEL_EVENT_BUTTON_UP);
  for (const auto& [nId, pt] : seen) EXPECT_TRUE(pt.x == 10 && pt.y == 5) << nId;
}

// Disabled, the button ignores hover and presses but still reports moves.
TEST_F(ButtonInput, ADisabledButtonStillRaisesButtonMouseMove) {
  ASSERT_EQ(m_pButton->SetEnable(false), S_OK);
  AddEventRecorder(m_pButton, m_Journal, "button", {23});
  m_Journal->clear();
  MoveTo(70, 40);
  Press();
  Release();
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"button:23"}));
  EXPECT_FALSE(HasFocus());
}

}  // namespace
