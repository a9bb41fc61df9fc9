#pragma once
// The framework's two registered window messages, registered during static
// initialisation, before the host program runs.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

// "kiv.ux.message.command.reflection": WM_COMMAND notifications of child
// windows, sent back to those windows by the window frame.
extern const UINT g_nCommandReflectionMessage;
// "kiv.ux.message.execute.posted.event": posted by the window frame to its
// own window to deliver queued events.
extern const UINT g_nExecutePostedEventMessage;

}  // namespace Kiv::UX::UI::Panel
