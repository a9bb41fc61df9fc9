#pragma once
// The output that appends lines to a trace file, kept open until the output
// is destroyed (at exit).

#include "diagnostics/log/CriticalSection.h"
#include "diagnostics/log/ILogIO.h"
#include "diagnostics/log/LogCharCode.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log::File {

class CLogIO : public Common::CUnknown<ILogIO> {
 public:
  // hFile: the file as created when its name was chosen (owned from here on),
  // or INVALID_HANDLE_VALUE to open the path at the first write.
  CLogIO(const WCHAR* pszPath, bool bAutoFlush, LogCharCode nCharCode, HANDLE hFile = INVALID_HANDLE_VALUE);
  ~CLogIO() override;

  HRESULT Lock() override {
    m_cs.Enter();
    return S_OK;
  }
  HRESULT Unlock() override {
    m_cs.Leave();
    return S_OK;
  }
  int Write(const WCHAR* pszLine) override;
  void Flush() override;

  const CStringW& GetPath() const { return m_sPath; }

 private:
  bool PrepareFile();

  Common::CCriticalSection m_cs;
  LogCharCode m_nCharCode;
  CStringW m_sPath;
  HANDLE m_hFile;
  bool m_bPrepared = false;  // byte-order mark checked and positioned at the end
  bool m_bAutoFlush;
};

}  // namespace Kiv::Log::File
