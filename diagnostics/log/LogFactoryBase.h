#pragma once
// What every output factory shares: a thread's log over the shared output.

#include "diagnostics/log/ILogFactory.h"
#include "diagnostics/log/Log.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log::Common {

class CLogFactoryBase : public CUnknown<ILogFactory> {
 public:
  // A new log at depth 0 over pLogIO, with a count of 0.
  ILog* CreateLog(ILogIO* pLogIO) override { return new CLog(pLogIO); }
};

}  // namespace Kiv::Log::Common
