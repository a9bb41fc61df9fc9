#pragma once
// A context's setting: the output factory (nothing is written until a reader
// chooses another), the subject filter and the lazily built error log.

#include <mutex>

#include "diagnostics/log/ErrorLog.h"
#include "diagnostics/log/ILogSetting.h"
#include "diagnostics/log/LogCharCode.h"
#include "diagnostics/log/OutputFilter.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log {

class CLogSetting : public Common::CUnknown<ILogSetting> {
 public:
  CLogSetting(const WCHAR* pszErrorLogPath, DWORD nMaxErrorLogSize, LogCharCode nErrorLogCharCode);

  ILogFactory* GetFactory() override;
  IOutputFilter* GetOutputFilter() override;
  bool IsEnabled() override { return !m_pFilter->IsEmpty(); }
  ILog* GetErrorLog() override;

 protected:
  // For the reader that fills the setting; both run before the setting is shared.
  void SetFactory(ILogFactory* pFactory) { m_pFactory = pFactory; }  // the previous one is released
  COutputFilter& Filter() { return *m_pFilter; }

 private:
  CComPtr<COutputFilter> m_pFilter;
  CComPtr<ILogFactory> m_pFactory;
  CStringW m_sErrorLogPath;
  CComPtr<CErrorLog> m_pErrorLog;
  std::mutex m_ErrorLogMutex;  // two threads reporting at once build one error log
  DWORD m_nMaxErrorLogSize;
  LogCharCode m_nErrorLogCharCode;
};

}  // namespace Kiv::Log
