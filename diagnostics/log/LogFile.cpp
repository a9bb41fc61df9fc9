#include "diagnostics/log/LogFile.h"

#include <string>

namespace Kiv::Log {
namespace {

DWORD WriteBytes(HANDLE hFile, std::string_view bytes) {
  DWORD dwWritten = 0;
  if (bytes.empty()) return 0;
  if (!WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, nullptr)) return 0;
  return dwWritten;
}

}  // namespace

HANDLE OpenLogFile(const WCHAR* pszPath, DWORD dwCreationDisposition) {
  return CreateFileW(pszPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, dwCreationDisposition,
                     FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr);
}

void PrepareLogFileForAppend(HANDLE hFile, LogCharCode nCharCode) {
  DWORD dwHigh = 0;
  const DWORD dwLow = GetFileSize(hFile, &dwHigh);
  if (dwLow == 0 && dwHigh == 0) WriteBytes(hFile, LogByteOrderMark(nCharCode));
  SetFilePointer(hFile, 0, nullptr, FILE_END);
}

int WriteLogLine(HANDLE hFile, LogCharCode nCharCode, const WCHAR* pszLine) {
  std::string bytes;
  if (!EncodeLogText(nCharCode, pszLine, bytes)) return 0;
  return static_cast<int>(WriteBytes(hFile, bytes));
}

}  // namespace Kiv::Log
