#include "diagnostics/LogContext.h"

#include "diagnostics/LogRegistry.h"

namespace Kiv {

CLogContext::CLogContext(const WCHAR* pszName, Log::ILogSetting* pSetting)
    : m_strName(pszName ? pszName : u""), m_pSetting(pSetting), m_bEnabled(pSetting->IsEnabled()) {}

Log::ILog* CLogContext::GetThreadLog() {
  try {
    return CLogRegistry::Instance().GetThreadLog(*this);
  } catch (...) {  // out of memory while registering: this line is lost, the traced code goes on
    return nullptr;
  }
}

Log::IOutputFilter* CLogContext::GetOutputFilter() { return m_pSetting->GetOutputFilter(); }

Log::ILogFactory* CLogContext::GetFactory() { return m_pSetting->GetFactory(); }

int CLogContext::Indent() {
  CComPtr<Log::ILog> pLog;
  pLog.Attach(GetThreadLog());
  if (pLog) pLog->Indent();
  return 0;
}

int CLogContext::Unindent() {
  CComPtr<Log::ILog> pLog;
  pLog.Attach(GetThreadLog());
  if (pLog) pLog->Unindent();
  return 0;
}

int CLogContext::Write(const WCHAR* pszSubject, int nLevel, const WCHAR* pszText) {
  CComPtr<Log::IOutputFilter> pFilter;
  pFilter.Attach(GetOutputFilter());
  if (pFilter->IsOutput(pszSubject, nLevel) != S_OK) return 0;
  CComPtr<Log::ILog> pLog;
  pLog.Attach(GetThreadLog());
  if (!pLog) return 0;
  try {
    pLog->Write(pszText);
  } catch (...) {  // a line that cannot be built is dropped
  }
  return 0;
}

int CLogContext::WriteV(const WCHAR* pszSubject, int nLevel, const WCHAR* pszFormat, va_list args) {
  if (!pszFormat) return 0;
  {
    CComPtr<Log::IOutputFilter> pFilter;
    pFilter.Attach(GetOutputFilter());
    if (pFilter->IsOutput(pszSubject, nLevel) != S_OK) return 0;
  }
  try {
    CStringW sText;
    sText.FormatV(pszFormat, args);
    return Write(pszSubject, nLevel, sText);
  } catch (...) {
    return 0;
  }
}

int CLogContext::WriteFormatArgs(const WCHAR* pszSubject, int nLevel, const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int nResult = WriteV(pszSubject, nLevel, pszFormat, args);
  va_end(args);
  return nResult;
}

}  // namespace Kiv
