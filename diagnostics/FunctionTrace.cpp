#include "diagnostics/FunctionTrace.h"

namespace Kiv {

CFunctionTraceBase::CFunctionTraceBase(const WCHAR* pszSubject, CLogContext* pContext)
    : m_pContext(pContext), m_pszSubject(pszSubject) {
  if (!m_pContext || !m_pContext->m_bEnabled) return;
  Log::IOutputFilter* pFilter = m_pContext->GetOutputFilter();
  if (pFilter->IsOutput(m_pszSubject, FUNCTION_TRACE_LEVEL) != S_OK) {
    pFilter->Release();
    return;
  }
  m_nFlags |= FLAG_WRITING;
  m_pFilter = pFilter;
}

CFunctionTraceBase::~CFunctionTraceBase() {
  if (m_pFilter) m_pFilter->Release();
}

void CFunctionTraceBase::Open(const WCHAR* pszFunction) {
  m_pContext->WriteFormat(m_pszSubject, m_nLevel, u"\u250C %s()", pszFunction);
  m_pContext->Indent();
}

void CFunctionTraceBase::Close32(const WCHAR* pszFunction, uint32_t nValue) {
  m_pContext->Unindent();
  const WCHAR* pszFormat =
      static_cast<int32_t>(nValue) > 0 ? u"\u2514 %s() : return %u [0x%08X]" : u"\u2514 %s() : return %d [0x%08X]";
  m_pContext->WriteFormat(m_pszSubject, m_nLevel, pszFormat, pszFunction, nValue, nValue);
}

void CFunctionTraceBase::Close64(const WCHAR* pszFunction, uint64_t nValue) {
  m_pContext->Unindent();
  const WCHAR* pszFormat = static_cast<int64_t>(nValue) > 0 ? u"\u2514 %s() : return %I64u [0x%016I64X]"
                                                            : u"\u2514 %s() : return %I64d [0x%016I64X]";
  m_pContext->WriteFormat(m_pszSubject, m_nLevel, pszFormat, pszFunction, nValue, nValue);
}

void CFunctionTraceBase::CloseText(const WCHAR* pszFunction, const WCHAR* pszValue) {
  m_pContext->Unindent();
  m_pContext->WriteFormat(m_pszSubject, m_nLevel, u"\u2514 %s() : return %s", pszFunction, pszValue);
}

void CFunctionTraceBase::CloseBool(const WCHAR* pszFunction, unsigned char byValue) {
  m_pContext->Unindent();
  m_pContext->WriteFormat(m_pszSubject, m_nLevel, u"\u2514 %s() : return %s", pszFunction,
                          byValue == 1 ? u"true" : u"false");
}

void CFunctionTraceBase::ClosePlain(const WCHAR* pszFunction) {
  m_pContext->Unindent();
  m_pContext->WriteFormat(m_pszSubject, m_nLevel, u"\u2514 %s()", pszFunction);
}

int CFunctionTraceBase::WriteMessageV(const WCHAR* pszFormat, va_list args) const {
  if (m_pFilter->IsOutput(m_pszSubject, m_nLevel) != S_OK) return 0;
  try {
    CStringW sMessage;
    sMessage.FormatV(pszFormat, args);
    int nPos = 0;
    for (CStringW sLine = sMessage.Tokenize(u"\r\n", nPos); nPos >= 0; sLine = sMessage.Tokenize(u"\r\n", nPos))
      m_pContext->Write(m_pszSubject, m_nLevel, CStringW(u" ") + sLine);
  } catch (...) {  // a message that cannot be built is dropped
  }
  return 0;
}

CFunctionTrace::CFunctionTrace(const WCHAR* pszSubject, const WCHAR* pszFunction, CLogContext* pContext)
    : CFunctionTraceBase(pszSubject, pContext) {
  if (!IsWriting()) return;
  m_pszFunction = pszFunction;
  Open(pszFunction);
}

CFunctionTrace::~CFunctionTrace() {
  if (IsWriting()) ClosePlain(m_pszFunction);
}

int WriteTraceMessageArgs(const CFunctionTraceBase* pScope, const WCHAR* pszFormat, ...) {
  if (!pszFormat) return 0;
  if (!pScope || !pScope->IsWriting()) return 1;
  va_list args;
  va_start(args, pszFormat);
  const int nResult = pScope->WriteMessageV(pszFormat, args);
  va_end(args);
  return nResult;
}

}  // namespace Kiv
