#pragma once
// "Kiv::Log::Ods::CLogFactory": traced lines go to the debugger output.

#include "diagnostics/log/LogFactoryBase.h"
#include "diagnostics/log/ods/LogIO.h"

namespace Kiv::Log::Ods {

class CLogFactory : public Common::CLogFactoryBase {
 public:
  ILogIO* CreateLogIO(const WCHAR*) override { return new CLogIO(); }
};

}  // namespace Kiv::Log::Ods
