#pragma once
// The menu module: menu objects, templates and the window's menu.
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuDefs.h"
#include "platform/menu/MenuTemplate.h"
