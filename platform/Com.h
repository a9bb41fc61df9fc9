#pragma once
// The COM module: identifiers, IUnknown, the smart pointer and the
// HRESULT-carrying exception.
#include "platform/com/AtlException.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"
