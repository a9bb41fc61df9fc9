#include "diagnostics/log/file/LogFileName.h"

#include "diagnostics/log/LogFile.h"

namespace Kiv::Log::File {

CStringW ExpandFileNameSuffix(const CStringW& sSuffix, UINT nCounter) {
  CStringW sExpanded(sSuffix);
  const bool bDateTime = sExpanded.Find(u"%DATETIME%") >= 0;
  if (bDateTime) {
    if (nCounter != 0) Sleep(100);
    SYSTEMTIME st;
    GetLocalTime(&st);
    CStringW sDateTime;
    sDateTime.Format(u"%04d-%02d-%02d %02d.%02d.%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    sExpanded.Replace(u"%DATETIME%", sDateTime);
  }
  CStringW sProcessId;
  sProcessId.Format(u"%08X", GetCurrentProcessId());
  sExpanded.Replace(u"%PID%", sProcessId);
  if (!bDateTime && nCounter != 0) sExpanded.AppendFormat(u"(%u)", nCounter);
  return sExpanded;
}

HANDLE CreateUniqueLogFile(const CStringW& sFolder, const WCHAR* pszName, const CStringW& sSuffix, CStringW& sPath) {
  for (UINT nCounter = 0;; ++nCounter) {
    sPath = sFolder + (pszName ? pszName : u"") + ExpandFileNameSuffix(sSuffix, nCounter) + u".log";
    const HANDLE hFile = OpenLogFile(sPath, CREATE_NEW);
    if (hFile != INVALID_HANDLE_VALUE) return hFile;
    const DWORD dwError = GetLastError();
    if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
  }
}

}  // namespace Kiv::Log::File
