#pragma once
// The error-log file, shared by the threads of a process and by processes: it
// is opened and closed around every line under a named mutex, and moved to
// its backup (the same name with ".bak") once it reaches the size limit.

#include "diagnostics/log/CriticalSection.h"
#include "diagnostics/log/ILogIO.h"
#include "diagnostics/log/LogCharCode.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log {

class CErrorLogIO : public Common::CUnknown<ILogIO> {
 public:
  CErrorLogIO(const WCHAR* pszPath, DWORD nMaxSize, LogCharCode nCharCode);
  ~CErrorLogIO() override;

  // The outermost Lock takes the mutex and opens the file; the matching
  // Unlock closes it (rotating it when it is full) and releases the mutex.
  HRESULT Lock() override;
  HRESULT Unlock() override;
  int Write(const WCHAR* pszLine) override;
  void Flush() override {}

  // "Global\" and the path with every backslash replaced by an underscore.
  static CStringW MakeMutexName(const WCHAR* pszPath);

 private:
  HRESULT Open();
  void Close();
  void Rotate();

  Common::CCriticalSection m_cs;
  HANDLE m_hMutex = nullptr;
  int m_nLockCount = 0;
  LogCharCode m_nCharCode;
  CStringW m_sPath;
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
  DWORD m_nMaxSize;
  DWORD m_dwWaitResult = static_cast<DWORD>(-1);
};

}  // namespace Kiv::Log
