#pragma once
// The module-resource module: resource ids and types, FindResourceW and
// friends, LoadStringW, and the registration of resource tables.
#include "platform/res/Resource.h"
#include "platform/res/ResourceTable.h"
#include "platform/res/ResourceTypes.h"
