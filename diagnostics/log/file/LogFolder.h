#pragma once
// The folder a trace file goes to, from the settings' location text.

#include "platform/Str.h"

namespace Kiv::Log::File {

// "desktop" (any case): the desktop folder; "current" (any case) or empty: the
// executable's folder; a location starting with a period: that path below the
// executable's folder; anything else: that path. A path that does not exist is
// created; one that still is no folder falls back to the executable's folder.
// sModuleFolder is the executable's folder, ending in a separator. The result
// always ends in a separator.
CStringW MakeLogFolder(const CStringW& sLocation, const CStringW& sModuleFolder);

// Creates every missing folder along sPath; failures are left to the caller's
// test of the result.
void CreateFolders(const CStringW& sPath);

}  // namespace Kiv::Log::File
