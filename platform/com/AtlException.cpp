#include "platform/com/AtlException.h"

void AtlThrow(HRESULT hr) { throw CAtlException(hr); }
