#include "diagnostics/log/file/LogIO.h"

#include "diagnostics/log/LogFile.h"
#include "platform/Sys.h"

namespace Kiv::Log::File {

CLogIO::CLogIO(const WCHAR* pszPath, bool bAutoFlush, LogCharCode nCharCode, HANDLE hFile)
    : m_nCharCode(nCharCode), m_sPath(pszPath ? pszPath : u""), m_hFile(hFile), m_bAutoFlush(bAutoFlush) {}

CLogIO::~CLogIO() {
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
}

bool CLogIO::PrepareFile() {
  if (m_hFile == INVALID_HANDLE_VALUE) {
    m_hFile = OpenLogFile(m_sPath, OPEN_ALWAYS);
    if (m_hFile == INVALID_HANDLE_VALUE) return false;  // the next write tries again
    m_bPrepared = false;
  }
  if (!m_bPrepared) {
    PrepareLogFileForAppend(m_hFile, m_nCharCode);
    m_bPrepared = true;
  }
  return true;
}

int CLogIO::Write(const WCHAR* pszLine) {
  Common::CCriticalSectionLock lock(m_cs);
  if (!PrepareFile()) return 0;
  const int nWritten = WriteLogLine(m_hFile, m_nCharCode, pszLine);
  if (m_bAutoFlush) Flush();
  return nWritten;
}

void CLogIO::Flush() {
  Common::CCriticalSectionLock lock(m_cs);
  if (m_hFile != INVALID_HANDLE_VALUE) FlushFileBuffers(m_hFile);
}

}  // namespace Kiv::Log::File
