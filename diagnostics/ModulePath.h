#pragma once
// Paths beside the executable, where the framework keeps its settings and logs.

#include "platform/Str.h"

namespace Kiv {

// The drive and directory of the executable, ending in a separator.
CStringW GetModuleFolder();
// GetModuleFolder() followed by pszFileName.
CStringW MakeModuleRelativePath(const WCHAR* pszFileName);

}  // namespace Kiv
