#pragma once
// The ATL module: CWindow, CWindowImpl with its message map, the window
// traits and the module objects. Like ATL's own headers it brings the
// names that windows and modules are written with into scope; the rest stay
// in the ATL namespace.
#include "platform/atl/AtlModule.h"
#include "platform/atl/AtlTypes.h"
#include "platform/atl/MessageMap.h"
#include "platform/atl/Window.h"
#include "platform/atl/WindowImpl.h"
#include "platform/atl/WndClassInfo.h"

using ATL::_AtlBaseModule;
using ATL::_AtlWinModule;
using ATL::_pAtlModule;
using ATL::CAtlModuleT;
using ATL::CComModule;
using ATL::CControlWinTraits;
using ATL::CFrameWinTraits;
using ATL::CNullTraits;
using ATL::CWindow;
using ATL::CWindowImpl;
using ATL::CWinTraits;
