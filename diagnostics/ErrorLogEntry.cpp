#include "diagnostics/ErrorLogEntry.h"

#include "diagnostics/LogManager.h"
#include "platform/Sys.h"

namespace Kiv {
namespace {

template <typename F>
void ForEachLine(const CStringW& sMessage, F&& write) {
  int nPos = 0;
  for (CStringW sLine = sMessage.Tokenize(u"\r\n", nPos); nPos >= 0; sLine = sMessage.Tokenize(u"\r\n", nPos))
    write(sLine);
}

// va_end on every way out, a formatting failure included.
class CArgumentListEnd {
 public:
  explicit CArgumentListEnd(va_list& args) : m_args(args) {}
  ~CArgumentListEnd() { va_end(m_args); }
  CArgumentListEnd(const CArgumentListEnd&) = delete;
  CArgumentListEnd& operator=(const CArgumentListEnd&) = delete;

 private:
  va_list& m_args;
};

}  // namespace

void WriteErrorLogV(const WCHAR* pszFormat, const SErrorLogLocation& location, va_list args) {
  if (!pszFormat) return;
  CLogContext* pContext = location.pContext ? location.pContext : GetCurrentLogContext();
  CStringW sPrefix;
  sPrefix.Format(u"[%X][%05d][%s(%s)] ", GetCurrentProcessId(), location.nLine,
                 location.pszFile ? PathFindFileNameW(location.pszFile) : u"",
                 location.pszFunction ? location.pszFunction : u"");
  CStringW sMessage;
  sMessage.FormatV(pszFormat, args);

  CComPtr<Log::ILog> pErrorLog;
  pErrorLog.Attach(pContext->m_pSetting->GetErrorLog());
  ForEachLine(sMessage, [&](const CStringW& sLine) { pErrorLog->Write(sPrefix + sLine); });

  if (!pContext->m_bEnabled) return;
  CComPtr<Log::ILog> pThreadLog;
  pThreadLog.Attach(pContext->GetThreadLog());
  if (pThreadLog) ForEachLine(sMessage, [&](const CStringW& sLine) { pThreadLog->Write(CStringW(u" ") + sLine); });
}

void WriteErrorLogArgs(const SErrorLogLocation& location, const WCHAR* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  CArgumentListEnd end(args);
  WriteErrorLogV(pszFormat, location, args);
}

void WriteErrorLogAndThrowArgs(const SErrorLogLocation& location, const WCHAR* pszFormat, ...) {
  {
    va_list args;
    va_start(args, pszFormat);
    CArgumentListEnd end(args);
    WriteErrorLogV(pszFormat, location, args);
  }
  if (!location.pExtra) throw CKivException(E_UNEXPECTED);
  throw *static_cast<const CKivException*>(location.pExtra);
}

void WriteWarningLogArgs(const SErrorLogLocation& location, const WCHAR* pszFormat, ...) {
  if (location.pExtra && *static_cast<const bool*>(location.pExtra)) return;
  va_list args;
  va_start(args, pszFormat);
  CArgumentListEnd end(args);
  WriteErrorLogV(pszFormat, location, args);
}

}  // namespace Kiv
