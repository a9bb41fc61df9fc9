#pragma once
// Naming of trace files: context name, expanded suffix, ".log", and a free
// name found by creating the file exclusively.

#include "platform/Str.h"
#include "platform/Sys.h"

namespace Kiv::Log::File {

// Replaces every "%DATETIME%" with the local time ("%04d-%02d-%02d %02d.%02d.%02d")
// and every "%PID%" with the process id ("%08X"). For a counter above 0 a
// suffix with the date waits 100 ms first, so the time moves on; one without
// gets "(counter)" appended.
CStringW ExpandFileNameSuffix(const CStringW& sSuffix, UINT nCounter);

// Creates the first free file folder + name + suffix + ".log" with CREATE_NEW,
// so no other process can take the same name; a taken name moves the counter
// on. Returns its handle and path; when the file cannot be created for
// another reason, INVALID_HANDLE_VALUE and the path that was tried.
HANDLE CreateUniqueLogFile(const CStringW& sFolder, const WCHAR* pszName, const CStringW& sSuffix, CStringW& sPath);

}  // namespace Kiv::Log::File
