#include "diagnostics/LogManager.h"

#include "diagnostics/LogRegistry.h"
#include "diagnostics/log/LogXMLSetting.h"

namespace Kiv {

std::atomic<CLogManager*> g_pCurrentLogManager{nullptr};
std::atomic<int> g_nLogEnabled{-1};

CLogManager::CLogManager(const WCHAR* pszName, const WCHAR* pszSettingPath, const WCHAR* pszErrorLogPath)
    : m_sName(pszName ? pszName : u""),
      m_sSettingPath(pszSettingPath ? pszSettingPath : u""),
      m_sErrorLogPath(pszErrorLogPath ? pszErrorLogPath : u"") {
  CLogRegistry::Instance();  // constructed first, destroyed last
}

CLogManager::~CLogManager() {
  CLogManager* pThis = this;
  if (g_pCurrentLogManager.compare_exchange_strong(pThis, nullptr)) g_nLogEnabled.store(-1);
  delete m_pContext.load();
}

CLogContext* CLogManager::GetContext() {
  if (CLogContext* pContext = m_pContext.load(std::memory_order_acquire)) return pContext;
  Log::Common::CCriticalSectionLock lock(m_cs);
  CLogContext* pContext = m_pContext.load(std::memory_order_relaxed);
  if (!pContext) {
    CComPtr<Log::ILogSetting> pSetting =
        new Log::CLogXMLSetting(m_nMaxErrorLogSize, m_sErrorLogPath, m_sSettingPath, m_nErrorLogCharCode);
    pContext = new CLogContext(m_sName, pSetting);
    m_pContext.store(pContext, std::memory_order_release);
  }
  return pContext;
}

CLogManager& GetLibraryLogManager() {
  static CLogManager s_Manager(u"Kiv", u"", u"");
  return s_Manager;
}

CLogManager* GetCurrentLogManager() {
  CLogManager* pManager = g_pCurrentLogManager.load();
  return pManager ? pManager : &GetLibraryLogManager();
}

void SetCurrentLogManager(CLogManager* pManager) {
  g_pCurrentLogManager.store(pManager);
  g_nLogEnabled.store(-1);
}

CLogContext* GetCurrentLogContext() { return GetCurrentLogManager()->GetContext(); }

int RefreshLogEnabled() {
  try {
    const int nEnabled = GetCurrentLogContext()->m_bEnabled ? 1 : 0;
    g_nLogEnabled.store(nEnabled, std::memory_order_relaxed);
    return nEnabled;
  } catch (...) {  // the context could not be built: trace nothing now, try again next time
    return 0;
  }
}

}  // namespace Kiv
