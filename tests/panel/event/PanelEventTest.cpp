/*
 * Pins down the numbering of panel events and the way event records are copied. Built-in names
 * have fixed ids that agree in a root system object and its child, and names registered later draw
 * from one sequence that both share. Each record class is then cloned to show that its class, id,
 * route and source survive while the handled flag does not. A last test looks at the payloads one
 * class at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "panel/event/PanelEvents.h"
#include "panel/system/KivUIPanelSystemObject.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

struct SBuiltInEvent {
  int nId;
  const char* psSuffix;
};

// The ids are written out as numbers, not taken from the constants, so that renumbering an event
// breaks the test. Each psSuffix follows the common prefix "Kiv.UX.UI.Panel.Event." added in the
// test.
constexpr SBuiltInEvent g_BuiltInEvents[] = {
    {0, "Mouse.Over"},
    {1, "Mouse.Out"},
    {2, "Mouse.Enter"},
    {3, "Mouse.Leave"},
    {4, "Mouse.Move"},
    {5, "Mouse.Button.Down"},
    {6, "Mouse.Button.Up"},
    {7, "Mouse.Wheel"},
    {8, "Key.Down"},
    {9, "Key.Up"},
    {10, "StateChanged"},
    {11, "GlobalStateChanged"},
    {12, "WindowFrameInitialized"},
    {13, "WindowFrameUnInitialized"},
    {14, "VisibleChanged"},
    {15, "EnableChanged"},
    {16, "KeyFocusChanged"},
    {17, "Command"},
    {18, "CheckStateChanged"},
    {19, "ButtonDown"},
    {20, "ButtonUp"},
    {21, "ButtonMouseOver"},
    {22, "ButtonMouseOut"},
    {23, "ButtonMouseMove"},
    {24, "Resize"},
    {25, "GetMinMaxSize"},
    {26, "AnimationCompleted"},
    {27, "PositionOfScreenChanged"},
    {28, "VisibleOfScreenChanged"},
    {29, "EnableOfScreenChanged"},
    {30, "InputTextChanged"},
    {31, "Timer"},
    {32, "ScrollPositionChanged"},
    {33, "RadioButtonChecked"},
    {34, "SliderPositionChanged"},
    {35, "EnterIdle"},
    {36, "ActivateApp"},
    {37, "Active"},
};

TEST(PanelEvent, TheBuiltInNamesHaveTheirIdsInRootAndChild) {
  // A built-in event added without a row here stops the build.
  static_assert(std::size(g_BuiltInEvents) == PANEL_EVENT_BUILTIN_COUNT);
  const auto pRoot = MakeRootSystemObject();
  const auto pChild = std::make_shared<CKivUIPanelSystemObject>(pRoot);
  for (const auto& e : g_BuiltInEvents) {
    const std::string sName = std::string("Kiv.UX.UI.Panel.Event.") + e.psSuffix;
    for (const auto& pSystemObject : {pRoot, std::shared_ptr<IKivUIPanelSystemObject>(pChild)}) {
      // Must stop the test on null, because the next line compares the name with a std::string,
      // which may not be given a null pointer.
      ASSERT_NE(pSystemObject->GetEventName(e.nId), nullptr) << e.nId;
      EXPECT_EQ(pSystemObject->GetEventName(e.nId), sName);
      // Registering a known name acts as a lookup and returns the id it already has.
      EXPECT_EQ(pSystemObject->RegisterEventName(sName.c_str()), e.nId) << sName;
    }
  }
  // The ids run from 0 to the count less one, so the count itself and -1 are the nearest values
  // without a name.
  EXPECT_EQ(pRoot->GetEventName(PANEL_EVENT_BUILTIN_COUNT), nullptr);
  EXPECT_EQ(pRoot->GetEventName(-1), nullptr);
}

TEST(PanelEvent, NamesRegisteredLaterCountFromTheHighBit) {
  const auto pRoot = MakeRootSystemObject();
  const auto pChild = std::make_shared<CKivUIPanelSystemObject>(pRoot);
  // The high bit keeps these ids apart from the built-in ones. As an int such an id is negative,
  // so a test like id >= 0 does not tell whether it is valid.
  EXPECT_EQ(pRoot->RegisterEventName("app.first"), static_cast<int>(0x80000000u));
  // A child hands out the root's next id, and the root knows the name afterwards.
  EXPECT_EQ(pChild->RegisterEventName("app.second"), static_cast<int>(0x80000001u));
  EXPECT_EQ(pRoot->RegisterEventName("app.second"), static_cast<int>(0x80000001u));
  EXPECT_STREQ(pRoot->GetEventName(static_cast<int>(0x80000001u)), "app.second");
  // Asking again uses up no number: the next new name still gets 0x80000002.
  EXPECT_EQ(pRoot->RegisterEventName("app.first"), static_cast<int>(0x80000000u));
  EXPECT_EQ(pRoot->RegisterEventName("APP.FIRST"), static_cast<int>(0x80000002u));  // case-sensitive
  EXPECT_EQ(pRoot->RegisterEventName(nullptr), 0);
}

// One record of every class, with the handled flag set, and what its clone must carry.
TEST(PanelEvent, CloneCopiesClassIdRouteSourceAndPayloadButNotHandled) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pSource = MakePanel(pSystemObject);
  const auto pOther = MakePanel(pSystemObject);
  IKivUIPanel* p = pSource.get();
  // The routes are expected values set by each constructor, except for the plain CPanelEvent,
  // which is given its own. Mouse button and key records take their id as an argument because one
  // class serves both down and up.
  struct Case {
    std::shared_ptr<CPanelEvent> pEvent;
    int nId;
    int nRoute;
  } cases[] = {
      {std::make_shared<CPanelEvent>(static_cast<int>(0x80000005u), 1, p), static_cast<int>(0x80000005u), 1},
      {std::make_shared<CPanelEvent_MouseMove>(p, 0x0001, POINT{3, 4}), 4, 0},
      {std::make_shared<CPanelEvent_MouseButton>(POINT{5, 6}, 6, 3, 0x0002, p), 6, 0},
      {std::make_shared<CPanelEvent_MouseWheel>(POINT{7, 8}, 0x0004, static_cast<short>(-120), p), 7, 0},
      {std::make_shared<CPanelEvent_KeyEvent>(9, 0x41, 2, 0x1E, p), 9, 0},
      {std::make_shared<CPanelEvent_StateChanged>(p, "hot"), 10, 0},
      {std::make_shared<CPanelEvent_GlobalStateChanged>("mode", "edit", p), 11, 2},
      {std::make_shared<CPanelEvent_VisibleChanged>(p, true, false), 14, 0},
      {std::make_shared<CPanelEvent_EnableChanged>(p, false, true), 15, 0},
      {std::make_shared<CPanelEvent_KeyFocusChanged>(nullptr, pOther, p), 16, 2},
      {std::make_shared<CPanelEvent_AnimationCompleted>(p, 12u), 26, 2},
      {std::make_shared<CPanelEvent_Timer>(p, 0x20001u), 31, 0},
      {std::make_shared<CPanelEvent_ActivateApp>(p, true), 36, 2},
      {std::make_shared<CPanelEvent_Active>(p, CPanelEvent_Active::ACTIVE_STATE_INACTIVE), 37, 2},
  };
  for (const auto& c : cases) {
    // Set before cloning, so the false expected below shows that Clone leaves the flag behind and
    // does not merely find it unset.
    c.pEvent->m_bHandled = true;
    // Clone returns a raw pointer that the caller must delete.
    const std::unique_ptr<CPanelEvent> pClone(c.pEvent->Clone());
    const CPanelEvent& clone = *pClone;
    const CPanelEvent& original = *c.pEvent;
    // Through a reference typeid sees the real class, so a record class that only inherited its
    // base's Clone would fail here.
    EXPECT_EQ(typeid(clone), typeid(original));
    EXPECT_EQ(c.pEvent->m_nId, c.nId);
    EXPECT_EQ(c.pEvent->m_nRoute, c.nRoute);
    EXPECT_EQ(pClone->m_nId, c.nId);
    EXPECT_EQ(pClone->m_nRoute, c.nRoute);
    EXPECT_EQ(pClone->m_pSource, p);
    EXPECT_FALSE(pClone->m_bHandled) << c.nId;
  }
}

TEST(PanelEvent, ClonedPayloads) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pOther = MakePanel(pSystemObject);
  const CPanelEvent_MouseWheel wheel(POINT{7, 8}, 0x0004, static_cast<short>(-120), nullptr);
  // The cast down is valid because Clone returns the same class, as the test above checks.
  const std::unique_ptr<CPanelEvent_MouseWheel> pWheel(static_cast<CPanelEvent_MouseWheel*>(wheel.Clone()));
  // The sign must survive: read as an unsigned 16-bit number, -120 would be 65416.
  EXPECT_EQ(pWheel->m_nDelta, -120);
  EXPECT_EQ(pWheel->m_nFlags, 0x0004u);
  EXPECT_EQ(pWheel->m_pt, (POINT{7, 8}));

  const CPanelEvent_MouseButton button(POINT{5, 6}, PANEL_EVENT_MOUSE_BUTTON_DOWN, 2, 0x10, nullptr);
  const std::unique_ptr<CPanelEvent_MouseButton> pButton(static_cast<CPanelEvent_MouseButton*>(button.Clone()));
  // The down id is used here and the up id in the table above, so a Clone that fixed either one
  // would be noticed.
  EXPECT_EQ(pButton->m_nId, PANEL_EVENT_MOUSE_BUTTON_DOWN);
  EXPECT_EQ(pButton->m_nButton, 2u);
  EXPECT_EQ(pButton->m_pt, (POINT{5, 6}));

  const CPanelEvent_KeyEvent key(PANEL_EVENT_KEY_DOWN, 0x41, 2, 0x1E, nullptr);
  const std::unique_ptr<CPanelEvent_KeyEvent> pKey(static_cast<CPanelEvent_KeyEvent*>(key.Clone()));
  EXPECT_EQ(pKey->m_nId, PANEL_EVENT_KEY_DOWN);
  EXPECT_EQ(pKey->m_nChar, 0x41u);
  EXPECT_EQ(pKey->m_nRepCnt, 2u);
  EXPECT_EQ(pKey->m_nFlags, 0x1Eu);

  const CPanelEvent_GlobalStateChanged global("mode", "edit", nullptr);
  const std::unique_ptr<CPanelEvent_GlobalStateChanged> pGlobal(
      static_cast<CPanelEvent_GlobalStateChanged*>(global.Clone()));
  EXPECT_STREQ(pGlobal->m_sStateName, "mode");
  EXPECT_STREQ(pGlobal->m_sState, "edit");

  // The clone shares the focus panels; an empty one stays empty.
  const CPanelEvent_KeyFocusChanged focus(nullptr, pOther, nullptr);
  const std::unique_ptr<CPanelEvent_KeyFocusChanged> pFocus(static_cast<CPanelEvent_KeyFocusChanged*>(focus.Clone()));
  EXPECT_EQ(pFocus->m_pOldFocusPanel, nullptr);
  EXPECT_EQ(pFocus->m_pNewFocusPanel, pOther);
  // The three owners are pOther, the original record and the clone. A clone holding a bare pointer
  // would leave two.
  EXPECT_EQ(pOther.use_count(), 3);

  // The old and new values differ, so a clone that swapped them would fail.
  const CPanelEvent_VisibleChanged visible(nullptr, true, false);
  const std::unique_ptr<CPanelEvent_VisibleChanged> pVisible(static_cast<CPanelEvent_VisibleChanged*>(visible.Clone()));
  EXPECT_TRUE(pVisible->m_bOldValue);
  EXPECT_FALSE(pVisible->m_bNewValue);

  const CPanelEvent_Timer timer(nullptr, 0x20001u);
  // The temporary owner lives until the end of the whole expression, so the clone still exists
  // when its timer id is read.
  EXPECT_EQ(std::unique_ptr<CPanelEvent_Timer>(static_cast<CPanelEvent_Timer*>(timer.Clone()))->m_nTimerId, 0x20001u);
}

}  // namespace
