#include "diagnostics/log/LogSetting.h"

#include "diagnostics/log/ErrorLogIO.h"
#include "diagnostics/log/null/LogFactory.h"

namespace Kiv::Log {

CLogSetting::CLogSetting(const WCHAR* pszErrorLogPath, DWORD nMaxErrorLogSize, LogCharCode nErrorLogCharCode)
    : m_sErrorLogPath(pszErrorLogPath ? pszErrorLogPath : u""),
      m_nMaxErrorLogSize(nMaxErrorLogSize),
      m_nErrorLogCharCode(nErrorLogCharCode) {
  m_pFilter = new COutputFilter();
  m_pFactory = new Null::CLogFactory();
}

ILogFactory* CLogSetting::GetFactory() {
  m_pFactory->AddRef();
  return m_pFactory;
}

IOutputFilter* CLogSetting::GetOutputFilter() {
  m_pFilter->AddRef();
  return m_pFilter;
}

ILog* CLogSetting::GetErrorLog() {
  std::lock_guard<std::mutex> lock(m_ErrorLogMutex);
  if (!m_pErrorLog) {
    CComPtr<ILogIO> pLogIO = new CErrorLogIO(m_sErrorLogPath, m_nMaxErrorLogSize, m_nErrorLogCharCode);
    m_pErrorLog = new CErrorLog(pLogIO);
  }
  m_pErrorLog->AddRef();
  return m_pErrorLog;
}

}  // namespace Kiv::Log
