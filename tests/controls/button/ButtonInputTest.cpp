/*
 * Plays mouse and key scripts against one button in a frame and compares the events it raises, in
 * order, with the expected list. The fixture registers the button as the subject, and its events
 * land as text in a shared journal. Each script also states who holds the key focus and the mouse
 * capture at the end. Two further tests look at the events' coordinates and at a disabled button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/button/PanelEventButton.h"
#include "panel/event/PanelEvents.h"
#include "platform/Win.h"
#include "tests/controls/support/ScriptedInput.h"

namespace {
using namespace kiv::test;

struct SScript {
  const char* psName;
  std::vector<SInputStep> steps;
  std::vector<std::string> events;  // "button:<id>", 17 Command, 19 down, 20 up, 21 over, 22 out
  bool bFocus;                      // the button holds the key focus at the end
  bool bCapture;                    // the button holds the mouse capture at the end
  bool bHandleKeyDown = false;      // a Key.Down callback marks the key handled
};

class ButtonInput : public ScriptedInputTest {
 protected:
  void SetUp() override {
    ScriptedInputTest::SetUp();
    m_pButton = AddButton({20, 20, 120, 60});
    SetSubject(m_pButton);
    Attach();
    // Parks the pointer off the button, so that the first move onto it counts as entering.
    MoveTo(300, 200);
  }

  std::shared_ptr<IKivUIButton> m_pButton;
};

// In is the centre of the button's rectangle, (20, 20) to (120, 60); Out is clear of it.
constexpr SInputStep In = step::At(70, 40), Out = step::At(300, 200);

TEST_F(ButtonInput, ScriptsRaiseTheirEventSequences) {
  // A Command (17) needs the release to happen over the button: "release outside" ends without it,
  // "come back" has it. The key focus likewise comes with the completed click, not with the press,
  // so "held" ends unfocused. Keys raise Command on key down, which is why an auto-repeated space
  // gives two.
  const SScript scripts[] = {
      {"click", {In, step::Down(), step::Up()}, {"button:21", "button:19", "button:20", "button:17"}, true, false},
      {"held", {In, step::Down()}, {"button:21", "button:19"}, false, true},
      {"release outside",
       {In, step::Down(), Out, step::Up()},
       {"button:21", "button:19", "button:22", "button:20"},
       false,
       false},
      {"come back",
       {In, step::Down(), Out, In, step::Up()},
       {"button:21", "button:19", "button:22", "button:21", "button:20", "button:17"},
       true,
       false},
      {"right", {In, step::Down(kRight), step::Up(kRight)}, {"button:21"}, false, false},
      {"middle", {In, step::Down(kMiddle), step::Up(kMiddle)}, {"button:21"}, false, false},
      {"hover", {In, Out}, {"button:21", "button:22"}, false, false},
      {"space", {step::Focus(), step::KeyDown(VK_SPACE), step::KeyUp(VK_SPACE)}, {"button:17"}, true, false},
      {"return", {step::Focus(), step::KeyDown(VK_RETURN), step::KeyUp(VK_RETURN)}, {"button:17"}, true, false},
      {"auto-repeat",
       {step::Focus(), step::KeyDown(VK_SPACE), step::KeyDown(VK_SPACE), step::KeyUp(VK_SPACE)},
       {"button:17", "button:17"},
       true,
       false},
      {"other key", {step::Focus(), step::KeyDown('A'), step::KeyUp('A')}, {}, true, false},
      {"handled key", {step::Focus(), step::KeyDown(VK_SPACE), step::KeyUp(VK_SPACE)}, {}, true, false, true},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.psName);
    // Each script gets a fresh button. Tearing down first undoes the previous set-up, and the last
    // one is left for the framework's own TearDown.
    TearDown();
    SetUp();
    std::shared_ptr<CRecordingCallback> pHandler;
    if (script.bHandleKeyDown) {
      pHandler = AddRecorder(m_pButton, nullptr, "handler");
      pHandler->m_nHandleId = PANEL_EVENT_KEY_DOWN;
    }
    m_Journal->clear();
    Play(script.steps);
    EXPECT_EQ(*m_Journal, script.events);
    EXPECT_EQ(SubjectHasFocus(), script.bFocus);
    EXPECT_EQ(m_pFrame->CapturePanel() == m_pButton, script.bCapture);
    // Ends the press that the script left open before the fixture is torn down.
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
  // The button's corner is at (20, 20), so (30, 25) becomes (10, 5) in its client coordinates.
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
  // The added recorder listens for the move event, 23, which the scripts above never list.
  AddEventRecorder(m_pButton, m_Journal, "button", {23});
  m_Journal->clear();
  MoveTo(70, 40);
  Press();
  Release();
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"button:23"}));
  EXPECT_FALSE(SubjectHasFocus());
}

}  // namespace
