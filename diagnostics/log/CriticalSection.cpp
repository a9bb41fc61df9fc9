#include "diagnostics/log/CriticalSection.h"

namespace Kiv::Log::Common {

CCriticalSection::CCriticalSection() {
  if (!InitializeCriticalSectionAndSpinCount(&m_cs, 0)) AtlThrow(HRESULT_FROM_WIN32(GetLastError()));
}

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_cs); }

}  // namespace Kiv::Log::Common
