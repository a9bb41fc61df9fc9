#pragma once
// The output that sends each line to the debugger output.

#include "diagnostics/log/CriticalSection.h"
#include "diagnostics/log/ILogIO.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log::Ods {

class CLogIO : public Common::CUnknown<ILogIO> {
 public:
  HRESULT Lock() override {
    m_cs.Enter();
    return S_OK;
  }
  HRESULT Unlock() override {
    m_cs.Leave();
    return S_OK;
  }
  int Write(const WCHAR* pszLine) override;
  void Flush() override {}

 private:
  Common::CCriticalSection m_cs;
};

}  // namespace Kiv::Log::Ods
