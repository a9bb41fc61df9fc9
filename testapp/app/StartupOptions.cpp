#include "testapp/app/StartupOptions.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/Utf.h"

namespace kiv::testapp {

bool ParseStartupOptions(int argc, const char* const* argv, SStartupOptions* pOptions) {
  if (!pOptions) return false;
  for (int i = 1; i < argc; ++i) {
    const char* psArg = argv[i];
    if (std::strcmp(psArg, "--screenshot") == 0 && i + 1 < argc) {
      pOptions->sScreenshot = argv[++i];
    } else if (std::strcmp(psArg, "--seconds") == 0 && i + 1 < argc) {
      pOptions->nSeconds = std::atoi(argv[++i]);
      if (pOptions->nSeconds <= 0) return false;
    } else if (std::strcmp(psArg, "--first-frame") == 0) {
      pOptions->bFirstFrame = true;
    } else if (psArg[0] != '-' && pOptions->sFilePath.IsEmpty()) {
      pOptions->sFilePath = CString(kiv::platform::Utf8ToUtf16(psArg).c_str());
    } else {
      return false;
    }
  }
  // A screenshot needs a moment to take it at.
  return pOptions->sScreenshot.empty() || pOptions->nSeconds > 0;
}

}  // namespace kiv::testapp
