#pragma once
// Every panel event record of the panel system.
#include "panel/PanelEvent.h"
#include "panel/PanelEventFrame.h"
#include "panel/PanelEventId.h"
#include "panel/PanelEventInput.h"
#include "panel/PanelEventState.h"
