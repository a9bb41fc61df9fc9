#include "diagnostics/LogRegistry.h"

#include "platform/Sys.h"

namespace Kiv {

CLogRegistry& CLogRegistry::Instance() {
  static CLogRegistry s_Registry;
  return s_Registry;
}

SLogRegistryEntry& CLogRegistry::GetEntry(CLogContext& context) {
  Log::Common::CCriticalSectionLock lock(m_cs);
  const std::u16string sName(context.m_strName.GetString(), context.m_strName.GetLength());
  auto it = m_Entries.find(sName);
  if (it == m_Entries.end()) {
    CComPtr<Log::ILogFactory> pFactory;
    pFactory.Attach(context.GetFactory());
    CComPtr<Log::ILogIO> pLogIO = pFactory->CreateLogIO(context.m_strName);
    it = m_Entries.try_emplace(sName).first;
    it->second.m_pLogIO = pLogIO;
  }
  return it->second;
}

Log::ILog* CLogRegistry::GetThreadLog(CLogContext& context) {
  Log::Common::CCriticalSectionLock lock(m_cs);
  SLogRegistryEntry& entry = GetEntry(context);
  const DWORD dwThreadId = GetCurrentThreadId();
  auto it = entry.m_ThreadLogs.find(dwThreadId);
  if (it == entry.m_ThreadLogs.end()) {
    CComPtr<Log::ILogFactory> pFactory;
    pFactory.Attach(context.GetFactory());
    CComPtr<Log::ILog> pLog = pFactory->CreateLog(entry.m_pLogIO);
    it = entry.m_ThreadLogs.emplace(dwThreadId, pLog).first;
  }
  Log::ILog* pLog = it->second;
  pLog->AddRef();
  return pLog;
}

}  // namespace Kiv
