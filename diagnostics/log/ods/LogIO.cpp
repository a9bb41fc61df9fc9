#include "diagnostics/log/ods/LogIO.h"

#include "platform/Sys.h"

namespace Kiv::Log::Ods {

int CLogIO::Write(const WCHAR* pszLine) {
  Common::CCriticalSectionLock lock(m_cs);
  if (pszLine) OutputDebugStringW(pszLine);
  return 0;
}

}  // namespace Kiv::Log::Ods
