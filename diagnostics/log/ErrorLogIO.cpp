#include "diagnostics/log/ErrorLogIO.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "diagnostics/log/LogFile.h"
#include "platform/Sys.h"

namespace Kiv::Log {
namespace {

// Long enough for any writer's open-write-close, short enough that a writer
// that hangs holding the file does not stop this process's reports for good.
constexpr DWORD kMaxOpenWaitMs = 10000;

// Writers open the file exclusively, so the open is itself a lock on the file
// between processes: it fails with a sharing violation while another process
// writes, which happens whenever the named mutex could not be had (its lock
// folder unusable) or two processes made theirs in different folders. Such an
// open waits for the other writer instead of dropping the line.
HANDLE OpenWaitingForOtherWriters(const WCHAR* pszPath) {
  for (DWORD dwWaited = 0;; ++dwWaited) {
    const HANDLE hFile = OpenLogFile(pszPath, OPEN_ALWAYS);
    if (hFile != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) return hFile;
    if (dwWaited >= kMaxOpenWaitMs) {
      OutputDebugStringW(u"Kiv::Log: the error log stayed locked by another writer; a line was dropped.\r\n");
      return hFile;
    }
    // Real time: the other writer is another process, whatever this one's clock says.
    if (dwWaited < 10)
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

CErrorLogIO::CErrorLogIO(const WCHAR* pszPath, DWORD nMaxSize, LogCharCode nCharCode)
    : m_nCharCode(nCharCode), m_sPath(pszPath ? pszPath : u""), m_nMaxSize(nMaxSize) {
  if (!m_sPath.IsEmpty()) m_hMutex = CreateMutexW(nullptr, FALSE, MakeMutexName(m_sPath));
}

CErrorLogIO::~CErrorLogIO() {
  Close();
  if (m_hMutex) CloseHandle(m_hMutex);
}

CStringW CErrorLogIO::MakeMutexName(const WCHAR* pszPath) {
  CStringW sName(pszPath ? pszPath : u"");
  sName.Replace(u'\\', u'_');
  return CStringW(u"Global\\") + sName;
}

HRESULT CErrorLogIO::Lock() {
  m_cs.Enter();
  if (m_nLockCount == 0) {
    if (m_hMutex) m_dwWaitResult = WaitForSingleObject(m_hMutex, INFINITE);
    Open();  // a file that cannot be opened leaves the writes with nothing to write to
  }
  ++m_nLockCount;
  return S_OK;
}

HRESULT CErrorLogIO::Unlock() {
  if (m_nLockCount == 0) return E_UNEXPECTED;  // not locked by this thread's caller: nothing to leave
  if (--m_nLockCount == 0) {
    Close();
    if (m_hMutex && (m_dwWaitResult == WAIT_OBJECT_0 || m_dwWaitResult == WAIT_ABANDONED)) ReleaseMutex(m_hMutex);
    m_dwWaitResult = static_cast<DWORD>(-1);
  }
  m_cs.Leave();
  return S_OK;
}

HRESULT CErrorLogIO::Open() {
  Close();
  if (m_sPath.IsEmpty()) return S_FALSE;
  m_hFile = OpenWaitingForOtherWriters(m_sPath);
  if (m_hFile == INVALID_HANDLE_VALUE) return E_FAIL;
  PrepareLogFileForAppend(m_hFile, m_nCharCode);
  return S_OK;
}

void CErrorLogIO::Close() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  const DWORD dwSize = GetFileSize(m_hFile, nullptr);
  // Moved while still open: when the open is the only lock between processes,
  // nobody may open the full file between its close and its move, write into
  // it as the backup and then move the new file over it.
  if (dwSize != INVALID_FILE_SIZE && dwSize >= m_nMaxSize) Rotate();
  CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}

void CErrorLogIO::Rotate() {
  WCHAR szBackup[MAX_PATH] = {};
  if (m_sPath.GetLength() >= MAX_PATH) return;
  std::copy_n(m_sPath.GetString(), m_sPath.GetLength(), szBackup);
  if (!PathRenameExtensionW(szBackup, u".bak")) return;
  // The move replaces the old backup in one step, so a reader never finds the
  // backup missing; a failure leaves the file to grow and be tried again.
  MoveFileW(m_sPath, szBackup);
}

int CErrorLogIO::Write(const WCHAR* pszLine) {
  int nWritten = 0;
  Lock();
  try {
    if (m_hFile != INVALID_HANDLE_VALUE) nWritten = WriteLogLine(m_hFile, m_nCharCode, pszLine);
  } catch (...) {  // a line that cannot be converted is dropped, never thrown to the reporter
  }
  Unlock();
  return nWritten;
}

}  // namespace Kiv::Log
