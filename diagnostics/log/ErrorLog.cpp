#include "diagnostics/log/ErrorLog.h"

#include "diagnostics/log/LogCharCode.h"
#include "diagnostics/log/LogLock.h"
#include "platform/Sys.h"

namespace Kiv::Log {

CErrorLog::CErrorLog(ILogIO* pLogIO) : m_pLogIO(pLogIO) { m_pLogIO->AddRef(); }

CErrorLog::~CErrorLog() { m_pLogIO->Release(); }

CStringW CErrorLog::MakeHeader(const CStringW& sTimeStamp) const {
  WCHAR szModule[1024] = {};
  GetModuleFileNameW(GetModuleHandleW(nullptr), szModule, static_cast<DWORD>(_countof(szModule)));
  const DWORD dwProcessId = GetCurrentProcessId();
  CStringW sRule, sModule;
  sRule.Format(u"[%X] ------------------------------\r\n", dwProcessId);
  sModule.Format(u"[%X] %s\r\n", dwProcessId, szModule);
  return sTimeStamp + sRule + sTimeStamp + sModule + sTimeStamp + sRule;
}

int CErrorLog::Write(const WCHAR* pszText) {
  CLogLock<ILog> lock(this);  // opens the file; the unlock closes it and may rotate it
  SYSTEMTIME st;
  GetLocalTime(&st);
  CStringW sTimeStamp;
  sTimeStamp.Format(u"[%04d/%02d/%02d %02d:%02d:%02d]", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  if (m_bFirstWrite) {
    m_pLogIO->Write(MakeHeader(sTimeStamp));
    m_bFirstWrite = false;
  }
  CStringW sText(pszText ? pszText : u"");
  EscapeLineBreaks(sText);
  return m_pLogIO->Write(sTimeStamp + sText + u"\r\n");
}

}  // namespace Kiv::Log
