#pragma once
// The windowing module: classes, windows, procedures and subclassing,
// messages and the message loop, timers, painting, input, focus and
// activation, geometry and monitors, the clipboard.
#include "platform/win/Clipboard.h"
#include "platform/win/InputDefs.h"
#include "platform/win/Messages.h"
#include "platform/win/Metrics.h"
#include "platform/win/Structs.h"
#include "platform/win/Styles.h"
#include "platform/win/WinApi.h"
