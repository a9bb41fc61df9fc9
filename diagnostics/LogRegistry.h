#pragma once
// The process-wide registry: one output per context name, shared by every
// thread, and one log per thread over it, each with its own depth. Entries
// live until the registry is destroyed at exit.

#include <map>
#include <string>

#include "diagnostics/LogContext.h"
#include "diagnostics/log/CriticalSection.h"

namespace Kiv {

struct SLogRegistryEntry {
  CComPtr<Log::ILogIO> m_pLogIO;
  std::map<DWORD, CComPtr<Log::ILog>> m_ThreadLogs;  // by GetCurrentThreadId
};

class CLogRegistry {
 public:
  // Built on first use; every log manager asks for it in its constructor, so
  // the registry outlives them all.
  static CLogRegistry& Instance();

  // The entry of the context's name, its output made by the context's factory
  // on first use (a file output picks its file name then).
  SLogRegistryEntry& GetEntry(CLogContext& context);
  // The calling thread's log in the context's entry, with a reference for the caller.
  Log::ILog* GetThreadLog(CLogContext& context);

 private:
  CLogRegistry() = default;

  std::map<std::u16string, SLogRegistryEntry> m_Entries;  // ordinal, case-sensitive names
  Log::Common::CCriticalSection m_cs;                     // re-entrant; guards both map levels
};

inline SLogRegistryEntry& GetLogRegistryEntry(CLogContext* pContext) {
  return CLogRegistry::Instance().GetEntry(*pContext);
}

}  // namespace Kiv
