#pragma once
// A logging context: a named setting, through which each thread writes into
// its own log over the context's one shared output.

#include <cstdarg>

#include "diagnostics/log/ILogSetting.h"
#include "platform/Str.h"

namespace Kiv {

class CLogContext {
 public:
  // Takes a reference on the setting and reads whether it traces at all.
  CLogContext(const WCHAR* pszName, Log::ILogSetting* pSetting);
  CLogContext(const CLogContext&) = delete;
  CLogContext& operator=(const CLogContext&) = delete;

  // The calling thread's log, with a reference for the caller; null when it
  // could not be made.
  Log::ILog* GetThreadLog();
  // The setting's filter and factory, each with a reference for the caller.
  Log::IOutputFilter* GetOutputFilter();
  Log::ILogFactory* GetFactory();

  // These never fail the traced code: each returns 0.
  int Indent();
  int Unindent();
  // Writes pszText as one line of the thread's log when the filter lets the
  // subject through at nLevel.
  int Write(const WCHAR* pszSubject, int nLevel, const WCHAR* pszText);
  // Asks the filter before formatting, so a refused line costs no formatting.
  int WriteV(const WCHAR* pszSubject, int nLevel, const WCHAR* pszFormat, va_list args);
  template <typename... Args>
  int WriteFormat(const WCHAR* pszSubject, int nLevel, const WCHAR* pszFormat, const Args&... args) {
    KIV_CHECK_FORMAT_ARGUMENTS(Args);  // no string objects through "..."
    return WriteFormatArgs(pszSubject, nLevel, pszFormat, args...);
  }
  int WriteFormatArgs(const WCHAR* pszSubject, int nLevel, const WCHAR* pszFormat, ...);

  const CStringW m_strName;
  const CComPtr<Log::ILogSetting> m_pSetting;
  const bool m_bEnabled;  // the setting lists at least one subject
};

}  // namespace Kiv
