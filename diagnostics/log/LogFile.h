#pragma once
// File steps shared by the trace-file output and the error-log file.

#include "diagnostics/log/LogCharCode.h"
#include "platform/Sys.h"

namespace Kiv::Log {

// CreateFileW for writing with read sharing, the way both log files are opened.
HANDLE OpenLogFile(const WCHAR* pszPath, DWORD dwCreationDisposition);

// Writes the character code's byte-order mark when the file is empty, then
// moves to the end of the file.
void PrepareLogFileForAppend(HANDLE hFile, LogCharCode nCharCode);

// Converts pszLine and writes it with one WriteFile; returns the bytes written,
// 0 when the conversion or the write failed. A write that stops part way is
// undone, so the file holds whole records only.
int WriteLogLine(HANDLE hFile, LogCharCode nCharCode, const WCHAR* pszLine);

}  // namespace Kiv::Log
