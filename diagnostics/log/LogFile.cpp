#include "diagnostics/log/LogFile.h"

#include <string>

namespace Kiv::Log {
namespace {

// The bytes that reached the file, even when the write then failed.
DWORD WriteBytes(HANDLE hFile, std::string_view bytes) {
  DWORD dwWritten = 0;
  if (bytes.empty()) return 0;
  WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, nullptr);
  return dwWritten;
}

// A record cut short (a full disk, a size limit) must not stay as the head of
// the next writer's line: cut the file back to where the record began or, if
// that fails, at least end the fragment.
void UndoPartialRecord(HANDLE hFile, const LARGE_INTEGER* pStart, LogCharCode nCharCode) {
  if (pStart && SetFilePointerEx(hFile, *pStart, nullptr, FILE_BEGIN) && SetEndOfFile(hFile)) return;
  SetFilePointer(hFile, 0, nullptr, FILE_END);
  std::string lineBreak;
  if (EncodeLogText(nCharCode, u"\r\n", lineBreak)) WriteBytes(hFile, lineBreak);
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
  if (!EncodeLogText(nCharCode, pszLine, bytes) || bytes.empty()) return 0;
  LARGE_INTEGER start{};
  const bool bKnowStart = SetFilePointerEx(hFile, LARGE_INTEGER{}, &start, FILE_CURRENT) != FALSE;
  const DWORD dwWritten = WriteBytes(hFile, bytes);
  if (dwWritten == bytes.size()) return static_cast<int>(dwWritten);
  if (dwWritten > 0) UndoPartialRecord(hFile, bKnowStart ? &start : nullptr, nCharCode);
  return 0;
}

}  // namespace Kiv::Log
