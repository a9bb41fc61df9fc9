#include "diagnostics/log/CriticalSection.h"

#include "platform/base/LastError.h"

namespace Kiv::Log::Common {

CCriticalSection::CCriticalSection() {
  if (!InitializeCriticalSectionAndSpinCount(&m_cs, 0)) AtlThrow(kiv::platform::HResultOfLastError());
}

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_cs); }

}  // namespace Kiv::Log::Common
