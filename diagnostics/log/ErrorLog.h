#pragma once
// The error log: every record stamped with the local time; the first record of
// each object is preceded by a header naming the process and its executable.

#include "diagnostics/log/ILog.h"
#include "diagnostics/log/ILogIO.h"
#include "diagnostics/log/Unknown.h"
#include "platform/Str.h"

namespace Kiv::Log {

class CErrorLog : public Common::CUnknown<ILog> {
 public:
  explicit CErrorLog(ILogIO* pLogIO);  // takes one reference on the output
  ~CErrorLog() override;

  LONG Indent() override { return 0; }
  LONG Unindent() override { return 0; }
  HRESULT Lock() override { return m_pLogIO->Lock(); }
  HRESULT Unlock() override { return m_pLogIO->Unlock(); }
  int Write(const WCHAR* pszText) override;

 private:
  CStringW MakeHeader(const CStringW& sTimeStamp) const;

  ILogIO* m_pLogIO;
  bool m_bFirstWrite = true;
};

}  // namespace Kiv::Log
