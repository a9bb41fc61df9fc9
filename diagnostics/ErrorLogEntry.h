#pragma once
// The error-log entries: every failure report writes one record per line of
// its message to the current context's error log and, while tracing is on,
// the same lines into the calling thread's trace log.
//
// The record reads "[pid][line][file(function)] message": the process id in
// hexadecimal, the line as five digits, the last path component of the file.

#include <cstdarg>

#include "diagnostics/KivException.h"
#include "diagnostics/LogContext.h"
#include "platform/Str.h"

namespace Kiv {

struct SErrorLogLocation {
  CLogContext* pContext;     // the current context at the moment of the report
  const WCHAR* pszFunction;  // qualified name, "Kiv::UX::UI::Panel::CKivUIPanel::SetRect"
  int nLine;
  const WCHAR* pszFile;      // the source file as the caller names it
  const WCHAR* pszCategory;  // "Assert", "Exception", "Warning", "Judge", "Error"; not written
  BYTE bAssert;              // 1 with "Assert"
  const void* pExtra;        // the CKivException to throw, or the bool that silences a warning
};

void WriteErrorLogV(const WCHAR* pszFormat, const SErrorLogLocation& location, va_list args);

// The C-style entry points behind the checked templates below.
void WriteErrorLogArgs(const SErrorLogLocation& location, const WCHAR* pszFormat, ...);
[[noreturn]] void WriteErrorLogAndThrowArgs(const SErrorLogLocation& location, const WCHAR* pszFormat, ...);
void WriteWarningLogArgs(const SErrorLogLocation& location, const WCHAR* pszFormat, ...);

// Arguments travel through "...", so string objects are refused at compile
// time (pass GetString()).
//
// A null format writes nothing (the "Judge" reports rely on it).
template <typename... Args>
void WriteErrorLog(const SErrorLogLocation& location, const WCHAR* pszFormat, const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);
  WriteErrorLogArgs(location, pszFormat, args...);
}
// Writes the record, then throws a copy of the CKivException in location.pExtra.
template <typename... Args>
[[noreturn]] void WriteErrorLogAndThrow(const SErrorLogLocation& location, const WCHAR* pszFormat,
                                        const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);
  WriteErrorLogAndThrowArgs(location, pszFormat, args...);
}
// Writes the record unless the bool in location.pExtra is true; the caller goes on.
template <typename... Args>
void WriteWarningLog(const SErrorLogLocation& location, const WCHAR* pszFormat, const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);
  WriteWarningLogArgs(location, pszFormat, args...);
}

}  // namespace Kiv
