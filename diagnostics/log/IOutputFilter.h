#pragma once
// Which subjects are traced at which levels.

#include "platform/Com.h"

namespace Kiv::Log {

struct IOutputFilter : public IUnknown {
  // S_OK when the level lies in the subject's range, S_FALSE when outside it,
  // E_FAIL when the subject is not listed (subjects compare case-sensitively).
  virtual HRESULT IsOutput(const WCHAR* pszSubject, int nLevel) = 0;
};

}  // namespace Kiv::Log
