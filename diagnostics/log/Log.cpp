#include "diagnostics/log/Log.h"

#include <algorithm>

#include "diagnostics/log/LogCharCode.h"
#include "diagnostics/log/LogLock.h"
#include "platform/Sys.h"

namespace Kiv::Log {

CLog::CLog(ILogIO* pLogIO) : m_pLogIO(pLogIO) { m_pLogIO->AddRef(); }

CLog::~CLog() { m_pLogIO->Release(); }

int CLog::Write(const WCHAR* pszText) {
  CLogLock<ILog> lock(this);  // the time is read under the lock, so lines stay in time order
  SYSTEMTIME st;
  GetLocalTime(&st);
  CStringW sLine;
  sLine.Format(u"[%08X][%04d/%02d/%02d(%02d:%02d:%02d.%03d)]", GetCurrentThreadId(), st.wYear, st.wMonth, st.wDay,
               st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
  const LONG nIndent = std::min<LONG>(m_nDepth.load(), MAX_INDENT);
  for (LONG i = 0; i < nIndent; ++i) sLine += m_pszIndentUnit;
  if (pszText) sLine += pszText;
  EscapeLineBreaks(sLine);
  sLine += u"\r\n";
  return m_pLogIO->Write(sLine);
}

}  // namespace Kiv::Log
