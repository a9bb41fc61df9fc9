#pragma once
// The layout interfaces that the window-bound container and item implement
// and use.

#include "layout/IKivLayoutPanel.h"
#include "layout/IKivLayoutPanelContainer.h"
#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/IKivPanelMouseEventReceivable.h"
#include "layout/IKivPanelSystemObject.h"
#include "layout/KivLayoutTypes.h"
