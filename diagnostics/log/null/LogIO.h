#pragma once
// The output that writes nothing: the default until the settings choose another.

#include "diagnostics/log/ILogIO.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log::Null {

class CLogIO : public Common::CUnknown<ILogIO> {
 public:
  HRESULT Lock() override { return S_OK; }
  HRESULT Unlock() override { return S_OK; }
  int Write(const WCHAR*) override { return 0; }
  void Flush() override {}
};

}  // namespace Kiv::Log::Null
