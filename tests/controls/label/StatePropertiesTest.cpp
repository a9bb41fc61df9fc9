// The property set a state event selects for a control's own keys: the set
// of the new state or global state, nothing for other events and for states
// without a set, and a record for a state event of the wrong type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/label/KivUIStateProperties.h"
#include "panel/event/PanelEvents.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

class StateProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_pPanel->SetStateProperties("hot", {{"text-color-name", u"hot.color"}}), S_OK);
    ASSERT_EQ(m_pPanel->SetGlobalStateProperties("theme", "dark", {{"text-color-name", u"dark.color"}}), S_OK);
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  PanelPtr m_pPanel = MakePanel(m_pRoot, "panel");
};

TEST_F(StateProperties, AStateEventSelectsTheSetOfItsNewState) {
  const CPanelEvent_StateChanged state(m_pPanel.get(), "hot");
  const CPanelEvent_GlobalStateChanged global("theme", "dark", m_pPanel.get());
  const struct {
    const char* psName;
    const CPanelEvent* pEvent;
    const char16_t* psColor;
  } cases[] = {{"state", &state, u"hot.color"}, {"global state", &global, u"dark.color"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psName);
    PropertyMap properties;
    ASSERT_EQ(CKivUIStateProperties::Find(m_pPanel.get(), c.pEvent, &properties), S_OK);
    EXPECT_EQ(properties, (PropertyMap{{"text-color-name", c.psColor}}));
  }
}

TEST_F(StateProperties, OtherEventsAndStatesWithoutASetSelectNothing) {
  const CPanelEvent_StateChanged unknown(m_pPanel.get(), "pressed");
  const CPanelEvent_GlobalStateChanged unknownGlobal("theme", "light", m_pPanel.get());
  const CPanelEvent command(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, m_pPanel.get());
  for (const CPanelEvent* pEvent :
       {static_cast<const CPanelEvent*>(&unknown), static_cast<const CPanelEvent*>(&unknownGlobal), &command}) {
    PropertyMap properties;
    EXPECT_EQ(CKivUIStateProperties::Find(m_pPanel.get(), pEvent, &properties), S_FALSE);
    EXPECT_TRUE(properties.empty());
  }
}

// An event that says it is a state change but is not one is refused, not
// read as one.
TEST_F(StateProperties, AStateIdOnAnotherEventIsRecorded) {
  const CPanelEvent forged(PANEL_EVENT_STATE_CHANGED, PANEL_EVENT_ROUTE_BUBBLE, m_pPanel.get());
  PropertyMap properties;
  CLogCapture capture;
  EXPECT_EQ(CKivUIStateProperties::Find(m_pPanel.get(), &forged, &properties), E_UNEXPECTED);
  EXPECT_EQ(
      Records(capture),
      (std::vector<SErrorRecord>{{"KivUIStateProperties", "CKivUIStateProperties::Find", "pChangeState is null."}}));
}

}  // namespace
