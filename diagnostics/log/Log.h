#pragma once
// A thread's trace log: lines tagged with the thread id and the local time,
// indented by the thread's own depth, written whole to the shared output.

#include <atomic>

#include "diagnostics/log/ILog.h"
#include "diagnostics/log/ILogIO.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log {

class CLog : public Common::CUnknown<ILog> {
 public:
  static constexpr LONG MAX_INDENT = 127;

  explicit CLog(ILogIO* pLogIO);  // takes one reference on the output
  ~CLog() override;

  LONG Indent() override { return ++m_nDepth; }
  LONG Unindent() override { return --m_nDepth; }
  HRESULT Lock() override { return m_pLogIO->Lock(); }
  HRESULT Unlock() override { return m_pLogIO->Unlock(); }
  int Write(const WCHAR* pszText) override;

 private:
  ILogIO* m_pLogIO;
  std::atomic<LONG> m_nDepth{0};
  const WCHAR* m_pszIndentUnit = u"\u2502";
};

}  // namespace Kiv::Log
