#pragma once
// Log managers: each names a logging context and the paths of its settings
// file and error log. The current manager's context is built on first use.
//
// The library's own manager ("Kiv", no paths, writes nothing) is current until
// the host makes its own current with SetCurrentLogManager, once, at start-up.
// A host keeps its manager as a function-local static, for example
//   static CLogManager s_Manager(u"TestKivUI", MakeModuleRelativePath(u"TestKivUI.log.xml"),
//                                MakeModuleRelativePath(u"TestKivUI.log"));
// which the registry outlives (every manager's constructor builds it first).

#include <atomic>

#include "diagnostics/LogContext.h"
#include "diagnostics/ModulePath.h"
#include "diagnostics/log/CriticalSection.h"
#include "diagnostics/log/LogCharCode.h"

namespace Kiv {

class CLogManager {
 public:
  static constexpr DWORD MAX_ERROR_LOG_SIZE = 0x200000;

  CLogManager(const WCHAR* pszName, const WCHAR* pszSettingPath, const WCHAR* pszErrorLogPath);
  ~CLogManager();
  CLogManager(const CLogManager&) = delete;
  CLogManager& operator=(const CLogManager&) = delete;

  // The context, built from the settings file the first time it is asked for; never null.
  CLogContext* GetContext();
  const CStringW& GetName() const { return m_sName; }

 private:
  Log::Common::CCriticalSection m_cs;  // guards the one creation of the context
  std::atomic<CLogContext*> m_pContext{nullptr};
  CStringW m_sName;
  CStringW m_sSettingPath;
  CStringW m_sErrorLogPath;
  DWORD m_nMaxErrorLogSize = MAX_ERROR_LOG_SIZE;
  Log::LogCharCode m_nErrorLogCharCode = Log::LOG_CHARCODE_ANSI;
};

// The manager in force; null stands for the library's manager, so the pointer
// needs no dynamic initialisation and is valid before any constructor runs.
extern std::atomic<CLogManager*> g_pCurrentLogManager;
// Whether the current context traces at all: -1 not read yet, 0 no, 1 yes.
extern std::atomic<int> g_nLogEnabled;

CLogManager& GetLibraryLogManager();
CLogManager* GetCurrentLogManager();
// Makes pManager (null: the library's) current and has the next trace point
// read g_nLogEnabled afresh.
void SetCurrentLogManager(CLogManager* pManager);

// The current manager's context, built on first use; never null.
CLogContext* GetCurrentLogContext();

// g_nLogEnabled == 1, reading it from the current context while it is -1. With
// tracing off this is one atomic read.
int RefreshLogEnabled();
inline bool IsLogEnabled() {
  const int nEnabled = g_nLogEnabled.load(std::memory_order_relaxed);
  return (nEnabled == -1 ? RefreshLogEnabled() : nEnabled) == 1;
}

}  // namespace Kiv
