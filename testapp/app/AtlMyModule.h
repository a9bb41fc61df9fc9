#pragma once
// CAtlMyModule: the program's ATL module object, which the framework's ATL
// windows (the frame's subclassing, the menu bar's popups, the layout's window
// containers) need in the host. It adds nothing to the module.

#include "platform/Atl.h"

class CAtlMyModule : public ATL::CAtlModuleT<CAtlMyModule> {};
