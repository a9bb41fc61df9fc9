#pragma once
// Makes the one shared output of a context name and each thread's log over it.

#include "diagnostics/log/ILog.h"
#include "diagnostics/log/ILogIO.h"

namespace Kiv::Log {

struct ILogFactory : public IUnknown {
  // Both return a new object whose reference count is 0: the receiver takes the first reference.
  virtual ILogIO* CreateLogIO(const WCHAR* pszName) = 0;
  virtual ILog* CreateLog(ILogIO* pLogIO) = 0;
};

}  // namespace Kiv::Log
