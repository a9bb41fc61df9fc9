#pragma once
// The ATL module: CWindow, CWindowImpl with its message map, the window
// traits and the module objects. Like ATL's own headers it brings the ATL
// namespace into scope.
#include "platform/atl/AtlModule.h"
#include "platform/atl/AtlTypes.h"
#include "platform/atl/MessageMap.h"
#include "platform/atl/Window.h"
#include "platform/atl/WindowImpl.h"
#include "platform/atl/WndClassInfo.h"

using namespace ATL;
