#include <gtest/gtest.h>

#include "panel/core/KivUIPanelMessages.h"
#include "platform/Win.h"

namespace {
using namespace Kiv::UX::UI::Panel;

TEST(PanelMessages, BothNamesAreRegisteredBeforeTheProgramRuns) {
  EXPECT_NE(g_nCommandReflectionMessage, 0u);
  EXPECT_NE(g_nExecutePostedEventMessage, 0u);
  EXPECT_NE(g_nCommandReflectionMessage, g_nExecutePostedEventMessage);
  // Registering a name again, as the input control does, yields the same id.
  EXPECT_EQ(RegisterWindowMessageW(u"kiv.ux.message.command.reflection"), g_nCommandReflectionMessage);
  EXPECT_EQ(RegisterWindowMessageW(u"kiv.ux.message.execute.posted.event"), g_nExecutePostedEventMessage);
}

}  // namespace
