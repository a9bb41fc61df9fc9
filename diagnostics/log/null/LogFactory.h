#pragma once
// "Kiv::Log::Null::CLogFactory": traced lines go nowhere.

#include "diagnostics/log/LogFactoryBase.h"
#include "diagnostics/log/null/LogIO.h"

namespace Kiv::Log::Null {

class CLogFactory : public Common::CLogFactoryBase {
 public:
  ILogIO* CreateLogIO(const WCHAR*) override { return new CLogIO(); }
};

}  // namespace Kiv::Log::Null
