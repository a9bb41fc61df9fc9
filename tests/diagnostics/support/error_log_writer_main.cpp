// Writes numbered records into a shared error log, for the test that runs two
// of these at once across the rotation limit.
//   error_log_writer <path> <max size> <count> <tag>
// It waits until its standard input reaches end of file, so that the test can
// start both writers together.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "diagnostics/log/LogSetting.h"
#include "platform/base/Utf.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::u16string path = kiv::platform::Utf8ToUtf16(argv[1]);
  const DWORD nMaxSize = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
  const int nCount = std::atoi(argv[3]);
  const std::string tag = argv[4];

  char ch;
  while (read(STDIN_FILENO, &ch, 1) > 0) {
  }

  CComPtr<Kiv::Log::ILogSetting> pSetting =
      new Kiv::Log::CLogSetting(path.c_str(), nMaxSize, Kiv::Log::LOG_CHARCODE_UTF8);
  CComPtr<Kiv::Log::ILog> pLog;
  pLog.Attach(pSetting->GetErrorLog());
  for (int i = 0; i < nCount; ++i) {
    char szRecord[96];
    std::snprintf(szRecord, sizeof szRecord, "%s-%05d-%s", tag.c_str(), i, std::string(48, 'x').c_str());
    pLog->Write(kiv::platform::Utf8ToUtf16(szRecord).c_str());
  }
  return 0;
}
