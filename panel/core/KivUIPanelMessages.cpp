/*
 * Registers two window messages by name, so that equal strings give equal message numbers across
 * programs.
 */
#include "panel/core/KivUIPanelMessages.h"

#include "platform/Win.h"

namespace Kiv::UX::UI::Panel {

const UINT g_nCommandReflectionMessage = RegisterWindowMessageW(u"kiv.ux.message.command.reflection");
const UINT g_nExecutePostedEventMessage = RegisterWindowMessageW(u"kiv.ux.message.execute.posted.event");

}  // namespace Kiv::UX::UI::Panel
