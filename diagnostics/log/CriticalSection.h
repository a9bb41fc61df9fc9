#pragma once
// The library's critical sections (re-entrant, spin count 0) and a scope that holds one.

#include "platform/Com.h"
#include "platform/Sys.h"

namespace Kiv::Log::Common {

class CCriticalSection {
 public:
  // Throws CAtlException with the Win32 error as an HRESULT when the section cannot be made.
  CCriticalSection();
  ~CCriticalSection();
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void Enter() { EnterCriticalSection(&m_cs); }
  void Leave() { LeaveCriticalSection(&m_cs); }

 private:
  CRITICAL_SECTION m_cs;
};

class CCriticalSectionLock {
 public:
  explicit CCriticalSectionLock(CCriticalSection& cs) : m_cs(cs) { m_cs.Enter(); }
  ~CCriticalSectionLock() { m_cs.Leave(); }
  CCriticalSectionLock(const CCriticalSectionLock&) = delete;
  CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

 private:
  CCriticalSection& m_cs;
};

}  // namespace Kiv::Log::Common
