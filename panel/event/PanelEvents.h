#pragma once
// Every panel event record of the panel system.
#include "panel/event/PanelEvent.h"
#include "panel/event/PanelEventFrame.h"
#include "panel/event/PanelEventId.h"
#include "panel/event/PanelEventInput.h"
#include "panel/event/PanelEventState.h"
